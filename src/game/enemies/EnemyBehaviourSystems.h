#pragma once

#include "engine/ecs/Systems.h"
#include "engine/scene/Math.h"
#include "game/enemies/GameClock.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <optional>
#include <vector>

namespace Zelvorin {
struct EcsTransform;
}

namespace Zelvorin::Vostremar {

struct Enemy;

// What an enemy learns of the players in one frame, and the strike rule all three kinds share.
class EnemyBehaviourSystem : public Engine::Ecs::ISystem {
public:
    // Spiders and snorks always push the player this hard, whatever their authored impulse.
    static constexpr float FixedStrikeImpulse = 6.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;

protected:
    enum class Kind { Zombie, Spider, Snork };

    struct Sight {
        std::optional<glm::vec3> Direction; // the way to walk: set when a player is farther than 1
        bool Moving = false;                // spiders and snorks: a player is farther than 1
        bool SeesPlayer = false;
        glm::vec3 TowardsLastPlayer {0.0f};

        // The rotation that faces the last player horizontally (the identity without players),
        // made on demand: a resting spider never needs it.
        [[nodiscard]] glm::quat Look() const;
    };

    // Takes the frame's time step and the players' positions (they stay put while enemies
    // move): every Run calls it before its walk.
    void BeginWalk();
    // Cools the attack down by one step, looks at every player and strikes those in reach.
    [[nodiscard]] Sight LookAndStrike(Engine::Ecs::Entity enemy, const EcsTransform& pose, Kind kind);
    // RotateTowards(from, to, degreesPerSecond x the time step), to the bit.
    [[nodiscard]] glm::quat Turn(const glm::quat& from, const glm::quat& to, float degreesPerSecond);
    [[nodiscard]] float DeltaTime() const { return _deltaTime; }

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _enemies = nullptr;

private:
    struct PlayerSpot {
        Engine::Ecs::Entity Entity;
        glm::vec3 Position;
    };

    void Strike(Enemy& enemy, Kind kind, Engine::Ecs::Entity player, const glm::vec3& towardsPlayer);

    Engine::Ecs::Filter* _players = nullptr;
    GameClock _clock;
    float _deltaTime = 0.0f;
    std::vector<PlayerSpot> _playerSpots; // this walk's players, in filter order (kept, not reallocated)
    // Turn steps of this walk, one per rotation speed met (a horde has a few kinds).
    std::array<Engine::Math::TurnStep, 4> _turnSteps {Engine::Math::TurnStep(0.0f), Engine::Math::TurnStep(0.0f),
                                                      Engine::Math::TurnStep(0.0f), Engine::Math::TurnStep(0.0f)};
    std::size_t _turnStepsMade = 0;
};

// Zombies turn towards the player and walk the way they faced at the start of the frame. Next
// to the player (within 1 unit) or with no player at all they hold their ground, still turning.
class UpdateZombieSystem final : public EnemyBehaviourSystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;
};

// Spiders rest for MovementCooldownMax, then dash towards the player for MovementDuration;
// resting spiders neither turn nor move.
class UpdateSpiderSystem final : public EnemyBehaviourSystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;
};

// Snorks turn towards the player every frame and leap with an impulse along their new facing
// each time their cooldown runs out (not while the player is within 1 unit).
class UpdateSnorkSystem final : public EnemyBehaviourSystem {
public:
    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;
};

} // namespace Zelvorin::Vostremar
