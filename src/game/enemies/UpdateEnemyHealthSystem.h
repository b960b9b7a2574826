#pragma once

#include "engine/ecs/Systems.h"
#include "game/enemies/GameClock.h"

#include <glm/glm.hpp>

#include <array>

namespace Zelvorin::Vostremar {

class BaseKillEnemiesAchievement;
class GameData;
class GameSession;
class GameUpgrades;

// Keeps its place in the per-frame list; enemies are placed by the wave manager.
class EnemySpawnSystem final : public Engine::Ecs::ISystem {};

// Kills enemies whose health has reached zero: marks them Dead (4 s), counts the kill for the
// run and for the kill achievements, scatters their experience gems and, by chance (5 % plus
// 1 % per greed level), drops a coin.
class UpdateEnemyHealthSystem final : public Engine::Ecs::ISystem {
public:
    static constexpr float DeathSeconds = 4.0f;
    static constexpr int GemValue = 10;
    static constexpr int CoinValue = 10;
    static constexpr float GemSpeed = 10.0f;

    void Inject(const Engine::Ecs::Injector& injector) override;
    void Run(Engine::Ecs::Systems& systems) override;

    // Creates `value` gems at `position`, each gliding to its own point within 1 unit in x and z.
    void SpawnExperience(const glm::vec3& position, int value);
    // Creates one coin lying at `position`.
    void SpawnMoney(const glm::vec3& position);
    // The chance of a coin per kill at a greed level.
    [[nodiscard]] static float CoinChance(int greedLevel) { return 0.05f + 0.01f * static_cast<float>(greedLevel); }

private:
    void Kill(Engine::Ecs::Entity enemy);
    void ReportKills();
    [[nodiscard]] int GreedLevel() const;

    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _filter = nullptr;
    GameUpgrades* _gameUpgrades = nullptr;
    GameData* _gameData = nullptr;
    GameSession* _gameSession = nullptr;
    std::array<BaseKillEnemiesAchievement*, 5> _killAchievements {};
    GameClock _clock;
};

} // namespace Zelvorin::Vostremar
