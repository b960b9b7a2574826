#pragma once

#include "engine/ecs/Systems.h"
#include "game/drawing/ParticleBatch.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Zelvorin::Vostremar {

class ParticlesSystems;

// Projectiles: one flat particle at each projectile, along its heading, growing and changing
// colour from its visual's start values to its end values over its flight. A projectile keeps
// its heading for its whole flight, so the particle's turn worked out from it is kept in a
// small table by entity and worked out again only when the rotation found there differs.
class DrawProjectilesSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Init(Engine::Ecs::Systems& systems) override;
    void Run(Engine::Ecs::Systems& systems) override;
    [[nodiscard]] const ParticleBatch& Batch() const { return _batch; }

private:
    // A particle turn and the rotation, to the bit, it was worked out from.
    struct Heading {
        glm::quat Rotation {1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 Degrees {0.0f};
        bool Known = false;
    };
    [[nodiscard]] const glm::vec3& TurnOf(Engine::Ecs::Entity entity, const glm::quat& rotation);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _projectiles = nullptr;
    ParticlesSystems* _particles = nullptr;
    ParticleBatch _batch;
    // Direct-mapped by entity index, a power of two at least the batch's capacity: entities
    // that share a place only cost each other a fresh turn.
    std::vector<Heading> _headings;
};

} // namespace Zelvorin::Vostremar
