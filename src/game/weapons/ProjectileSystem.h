#pragma once

#include "engine/ecs/Systems.h"
#include "engine/scene/Physics.h"
#include "foundation/Bridge/BridgeComponents.h"

#include <optional>

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class GameUpgrades;
class Layers;
struct Projectile;

// Flies every projectile on player-paced time: tests the path ahead for an enemy body (a
// sphere where the projectile is, then a ray along this frame's step), moves it, and resolves
// the hit (damage, Damaged, explosion, penetration) or its expiry on scaled time.
class ProjectileSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // Lowers the hit entity's Health (when it has one) by a roll of the projectile's damage and
    // replaces its Damaged record with the projectile's heading and knock-back.
    void ProcessHit(Engine::Ecs::Entity entity, const Projectile& projectile, const EcsTransform& bulletTransform);
    // Creates an explosion entity where the projectile is, when its explosion has a range.
    void ProcessExplosion(const Projectile& projectile, const EcsTransform& bulletTransform);

private:
    // One projectile's frame: set-up, hit test, move, then the hit or the expiry.
    void Fly(Engine::Ecs::Entity entity, float scaledDeltaTime, float dt, int penetrationLevel);
    [[nodiscard]] std::optional<Engine::RaycastHit> FindHit(Projectile& projectile, const glm::vec3& position,
                                                            const glm::vec3& step) const;
    // True when the projectile flies on after the hit.
    bool Resolve(Engine::Ecs::Entity entity, const Engine::RaycastHit& hit, int penetrationLevel);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _projectiles = nullptr;
    Engine::Ecs::Filter* _timeSpeeds = nullptr;
    const Engine::Time* _time = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    Layers* _layers = nullptr;
};

} // namespace Zelvorin::Vostremar
