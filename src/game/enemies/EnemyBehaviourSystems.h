#pragma once

#include "engine/ecs/Systems.h"
#include "game/enemies/GameClock.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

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
        glm::quat Look {1.0f, 0.0f, 0.0f, 0.0f};  // faces the (last) player horizontally
        std::optional<glm::vec3> Direction;      // the way to walk: set when a player is farther than 1
        bool Moving = false;                     // spiders and snorks: a player is farther than 1
    };

    // Cools the attack down by one step, looks at every player and strikes those in reach.
    [[nodiscard]] Sight LookAndStrike(Engine::Ecs::Entity enemy, Kind kind);
    [[nodiscard]] float DeltaTime() const { return _clock.DeltaTime(); }

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _enemies = nullptr;

private:
    void Strike(Enemy& enemy, Kind kind, Engine::Ecs::Entity player, const glm::vec3& towardsPlayer);

    Engine::Ecs::Filter* _players = nullptr;
    GameClock _clock;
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
