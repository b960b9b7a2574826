#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/ParticleBatch.h"

namespace Zelvorin::Vostremar {

class ParticlesSystems;

// Projectiles: one flat particle at each projectile, along its heading, growing and changing
// colour from its visual's start values to its end values over its flight.
class DrawProjectilesSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _projectiles = nullptr;
    ParticlesSystems* _particles = nullptr;
    ParticleBatch _batch;
};

} // namespace Zelvorin::Vostremar
