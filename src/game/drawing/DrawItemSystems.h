#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/DrawLinks.h"
#include "game/drawing/ParticleBatch.h"

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

class ParticlesSystems;
struct ClockItem;
struct DynamiteItem;
struct MagnetItem;
struct MoneyItem;

// The renderer slot of one kind in ParticlesSystems.
using RendererSlot = Engine::ParticleRenderer* ParticlesSystems::*;

// Draws one kind of spinning pick-up: one particle per entity with EcsTransform and TItem,
// one unit above it, white, turning once per second from the item's InitialTime.
template <class TItem>
class DrawSpinningItemsSystem : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;

    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

protected:
    // `readAtInit`: the renderer is read once at init rather than at every hand-over.
    DrawSpinningItemsSystem(RendererSlot slot, float size, bool readAtInit);

private:
    [[nodiscard]] Engine::ParticleRenderer* Renderer() const;

    RendererSlot _slot;
    float _size;
    bool _readAtInit;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _items = nullptr;
    ParticlesSystems* _particles = nullptr;
    Engine::ParticleRenderer* _renderer = nullptr;
    PauseScreenLink _pauseScreen;
    ParticleBatch _batch;
};

class DrawMoneySystem final : public DrawSpinningItemsSystem<MoneyItem> {
public:
    DrawMoneySystem();
};

class DrawMagnetSystem final : public DrawSpinningItemsSystem<MagnetItem> {
public:
    DrawMagnetSystem();
};

class DrawDynamiteSystem final : public DrawSpinningItemsSystem<DynamiteItem> {
public:
    DrawDynamiteSystem();
};

class DrawClockSystem final : public DrawSpinningItemsSystem<ClockItem> {
public:
    DrawClockSystem();
};

// Med-kits: half a turn per second, all in step, still while the pause screen is shown.
class DrawMedKitsSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _kits = nullptr;
    ParticlesSystems* _particles = nullptr;
    PauseScreenLink _pauseScreen;
    ParticleBatch _batch;
};

// Auras: a glow of the aura's colour and size one unit above the item (rotation not written).
class DrawAuraSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _auras = nullptr;
    ParticlesSystems* _particles = nullptr;
    Engine::ParticleRenderer* _renderer = nullptr;
    ParticleBatch _batch;
};

// Experience gems: all pulse together from yellow to green and back (rotation not written).
class DrawExperienceItemsSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _gems = nullptr;
    ParticlesSystems* _particles = nullptr;
    ParticleBatch _batch;
};

// Weapon crates: an ammunition box on the ground, standing still so it reads as a crate from
// above, and the weapon's own model as its label, hovering one unit above it at 1.5 times unit
// scale and spinning once per second from the crate's InitialTime.
class DrawWeaponItemsSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _crates = nullptr;
    ParticlesSystems* _particles = nullptr;
    PauseScreenLink _pauseScreen;
    ParticleBatch _batch; // the crates under the weapons
};

} // namespace Zelvorin::Vostremar
