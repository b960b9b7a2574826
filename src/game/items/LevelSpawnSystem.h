#pragma once

#include "engine/ecs/Systems.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar {

class BaseWeapon;
class GameSession;
class GameWeapons;
struct LevelSpawner;

// The five kinds of level item, in the order of the spawn cycle.
enum class LevelItemKind { MedKit, WeaponCrate, Magnet, Dynamite, Clock };

// Counts each LevelSpawner down on game time and, when it runs out, takes a spawn turn: a
// quarter of the turns place nothing, the others place the next item of the five-step cycle
// on a random point of a ring around the player, at the player's height. Does nothing while
// the player's object is gone, or without the run record's clock.
class LevelSpawnSystem final : public Engine::Ecs::ISystem {
public:
    // Share of the turns that place nothing.
    static constexpr float SkipChance = 0.25f;
    // Weapon draws tried before the crate falls back to any drawable weapon not in hand.
    static constexpr int MaxWeaponDraws = 16;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // The kind placed by turn `turn` (1-based): (turn - 1) mod 5.
    [[nodiscard]] static LevelItemKind KindOfTurn(int turn);
    // The aura colour of a crate holding a weapon of this tier (white outside 1..4).
    [[nodiscard]] static glm::vec4 TierColor(int tier);
    // A random point on the ring of the given radius around `centre`, at its height.
    [[nodiscard]] static glm::vec3 GetPosition(const glm::vec3& centre, float distance);

private:
    void TakeTurn(LevelSpawner& spawner, const glm::vec3& playerPosition);
    void SpawnItem(LevelItemKind kind, const glm::vec3& position);
    void SpawnWeaponCrate(const glm::vec3& playerPosition, float distance);
    // A weapon for a crate other than the one in hand, or nullptr when there is none.
    [[nodiscard]] BaseWeapon* DrawCrateWeapon(const BaseWeapon* inHand);

    Engine::Ecs::World* _world = nullptr;
    GameSession* _gameSession = nullptr;
    GameWeapons* _gameWeapons = nullptr;
    Engine::Ecs::Filter* _spawners = nullptr;
    Engine::Ecs::Entity _player = Engine::Ecs::NullEntity; // found afresh every run step
};

} // namespace Zelvorin::Vostremar
