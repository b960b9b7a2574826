#pragma once

#include "engine/ecs/Systems.h"
#include "game/enemies/GameClock.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {
class Collider;
}

namespace Zelvorin::Vostremar {

class GameSession;

// Plays out Damaged: tints the model from DamagedColor back to white over the record's
// countdown, pushes the body once in the record's first frame, and drops the record when
// the countdown reaches zero.
class DamagedSystem final : public Engine::Ecs::ISystem {
public:
    static constexpr glm::vec4 DamagedColor {1.0f, 0.2f, 0.2f, 1.0f};

    // The tint of a flash with `fraction` (0..1) of its time left.
    [[nodiscard]] static glm::vec4 FlashColor(float fraction);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameClock _clock;
};

// Plays out Dead on the body: freezes it (kinematic, colliders off) in the first frame, damps
// what motion is left, counts Time up to Duration, then removes the enemy (scene object, then
// entity) or hides the player's scene object.
class DeathSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    void Freeze(Engine::Ecs::Entity entity);
    void Finish(Engine::Ecs::Entity entity);

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameSession* _gameSession = nullptr; // handed over with the list; the death needs nothing of it
    GameClock _clock;
    std::vector<Engine::Collider*> _colliders; // reused by Freeze: no allocation per death
};

// Lays the dying model down: it falls onto its back over the first eighth of the death, rises
// 0.1 while falling, then sinks one unit between a quarter and half of the death.
class DeathVisualSystem final : public Engine::Ecs::ISystem {
public:
    struct Pose {
        float PitchDegrees = 0.0f; // about the root's local x axis
        float Height = 0.0f;       // local y of the root
    };
    // The root's pose at `fraction` (0..1) of the death.
    [[nodiscard]] static Pose PoseAt(float fraction);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    float _lyingPitchDegrees = 0.0f;
    glm::quat _lying {1.0f, 0.0f, 0.0f, 0.0f}; // the root's rotation once the model has fallen
};

} // namespace Zelvorin::Vostremar
