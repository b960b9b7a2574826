#pragma once

#include "engine/ecs/Systems.h"

#include <glm/glm.hpp>

namespace Engine {
class Time;
}

namespace Zelvorin::Vostremar {

class GameSession;
class GameUpgrades;
class PlayerController;
struct Explosion;
struct Shield;

// Fires the shield's damage pulse around the living player whenever its cooldown (scaled
// time) runs out. The pulse is an explosion request applied later in the same frame.
class ShieldSystem final : public Engine::Ecs::ISystem {
public:
    // The pulse of a shield at permanent level `global` of `maxGlobal` and run level `session`.
    [[nodiscard]] static Explosion Pulse(const Shield& shield, int global, int session, int maxGlobal);
    // Seconds until the next pulse after one fires.
    [[nodiscard]] static float Interval(const Shield& shield, int global, int session);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _shields = nullptr;
    const Engine::Time* _time = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
};

// Turns zero health into death and plays the fall of the character's model: a quarter turn
// over the first eighth of the death, then a sink of one unit between a quarter and a half.
class PlayerDeathSystem final : public Engine::Ecs::ISystem {
public:
    // The visual root's local tilt (degrees about x) and height at a fraction of the death.
    struct FallPose {
        float TiltDegrees = 0.0f;
        float Height = 0.0f;
    };
    [[nodiscard]] static FallPose PoseAt(float time, float duration);

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    // Revivals and instant deaths asked for by the session's screens since the last frame.
    void CarryOutRequests();
    // A run whose scene has no player still ends: the offer is used, the lose screen is asked
    // for at once and the run leaves Playing so its clock stops.
    void EndRunWithoutPlayer();

    Engine::Ecs::World* _world = nullptr;
    PlayerController* _playerController = nullptr;
    GameSession* _gameSession = nullptr;
    Engine::Ecs::Filter* _living = nullptr;
    Engine::Ecs::Filter* _dying = nullptr;
    Engine::Ecs::Filter* _revives = nullptr;
    Engine::Ecs::Filter* _instantDeaths = nullptr;
};

// Keeps the player's maximum health, movement speed and magnet reach in step with the
// upgrade levels, every frame. Current health is left alone.
class UpdatePlayerCharacteristicsSystem final : public Engine::Ecs::ISystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
};

} // namespace Zelvorin::Vostremar
