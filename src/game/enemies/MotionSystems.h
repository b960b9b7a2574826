#pragma once

#include "engine/ecs/Systems.h"
#include "game/enemies/GameClock.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

// The approach shared by gliding and following: covers clamp(speed * dt, 0, 1) of the way to
// `goal`; a speed at or below the float epsilon lands on the goal at once.
[[nodiscard]] glm::vec3 Approach(const glm::vec3& position, const glm::vec3& goal, float speed, float deltaTime);

// Glides entities with a TargetPosition to their point and drops the request on arrival (closer
// than 0.0001). Entities that follow or are magnetized are left alone.
class UpdateTargetPositionSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameClock _clock;
};

// Keeps entities on the position of their Follow target; a target that is no longer alive
// ends the following (the entity stays where it is).
class FollowSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameClock _clock;
};

// Ages LifeTime entities by the scaled step and destroys each when its Time reaches Duration.
class UpdateLifeTimeSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameClock _clock;
};

} // namespace Zelvorin::Vostremar
