#pragma once

#include "engine/ecs/Systems.h"
#include "engine/scene/Component.h"
#include "game/drawing/ParticleBatch.h"

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

// The renderer of the character's silhouette: a pale capsule a little larger than the
// character, drawn only where something nearer (a body of the crowd) hides it. Registered for
// injection.
class PlayerSilhouette final : public Engine::Component {
public:
    Engine::ParticleRenderer* Renderer = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Keeps the character visible in a crowd: one silhouette particle at the living character,
// which the renderer shows only where enemies stand in front of it (late list).
class DrawPlayerSilhouetteSystem final : public Engine::Ecs::ISystem {
public:
    // The capsule's centre above the character's feet.
    static constexpr float CentreHeight = 1.05f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    PlayerSilhouette* _silhouette = nullptr;
    ParticleBatch _batch;
};

} // namespace Zelvorin::Vostremar
