/*
 * Turns enemies whose health has run out into Dead ones and pays out the kill. Run finds them
 * through a filter that excludes Dead, so the Dead component put on by Kill is what keeps one
 * enemy from being counted and looted again on a later frame. Kill then raises the session
 * counter, reports the new total to the achievements and leaves gems, and sometimes a coin, as
 * separate entities that hold all they need once the enemy is gone.
 */
#include "game/enemies/UpdateEnemyHealthSystem.h"

#include "engine/scene/Random.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "foundation/Utilities/Saturating.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/GameUpgrades.h"
#include "game/core/GooglePlayServicesAchievement.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

void UpdateEnemyHealthSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<EcsTransform, Enemy, Health> {}, Exc<Dead> {});
    _gameUpgrades = injector.Get<GameUpgrades>();
    _gameData = injector.Get<GameData>();
    _gameSession = injector.Get<GameSession>();
    // An entry may stay null; ReportKills tests each one before use.
    _killAchievements = {injector.Get<Kill100EnemiesAchievement>(), injector.Get<Kill1000EnemiesAchievement>(),
                         injector.Get<Kill10000EnemiesAchievement>(), injector.Get<Kill100000EnemiesAchievement>(),
                         injector.Get<Kill1000000EnemiesAchievement>()};
    _clock.Inject(injector);
}

void UpdateEnemyHealthSystem::Run(Engine::Ecs::Systems&)
{
    auto& healths = _world->GetPool<Health>();
    for (Entity enemy : _filter->Each())
        if (healths.Get(enemy).Current <= FloatEpsilon::Smallest)
            Kill(enemy);
}

void UpdateEnemyHealthSystem::Kill(Entity enemy)
{
    _world->GetPool<Dead>().Replace(enemy, Dead {.Time = 0.0f, .Duration = DeathSeconds, .Started = false});
    // Counted before ReportKills, which reads the same counter, so that this kill is part of the
    // score it sends.
    if (_gameSession)
        _gameSession->Kills = SaturatingAdd(_gameSession->Kills, 1);
    ReportKills();
    // Copied: creating gem entities may grow the pools the references point into.
    const glm::vec3 position = _world->GetPool<EcsTransform>().Get(enemy).Position;
    // The reward is a number of gems, not of points: a reward of 3 drops three gems of GemValue
    // 10, worth 30 before any upgrade.
    SpawnExperience(position, _world->GetPool<Enemy>().Get(enemy).RewardExperience);
    auto& random = Engine::Random::Game();
    // At greed level 3 the chance is 0.05 + 0.03 = 0.08, so a draw of 0.07 drops a coin and one of
    // 0.08 or more does not.
    if (random.Value() < CoinChance(GreedLevel())) {
        const float x = random.Value();
        const float z = random.Value();
        SpawnMoney(position + glm::vec3(2.0f * x, 0.0f, 2.0f * z));
    }
}

void UpdateEnemyHealthSystem::ReportKills()
{
    // Added as doubles because the sum may pass the int range: 2,000,000,000 stored and
    // 500,000,000 in this run still give 2,500,000,000.
    const int stored = _gameData ? _gameData->TotalKills : 0;
    const int thisRun = _gameSession ? _gameSession->Kills : 0;
    const double score = static_cast<double>(stored) + static_cast<double>(thisRun);
    for (BaseKillEnemiesAchievement* achievement : _killAchievements)
        if (achievement)
            achievement->SendScore(score);
}

int UpdateEnemyHealthSystem::GreedLevel() const
{
    return _gameUpgrades && _gameUpgrades->GreedUpgrade ? _gameUpgrades->GreedUpgrade->ResultLevel() : 0;
}

void UpdateEnemyHealthSystem::SpawnExperience(const glm::vec3& position, int value)
{
    auto& random = Engine::Random::Game();
    const float now = _clock.TimeSinceStart();
    // A value of zero or less creates no gems.
    for (int i = 0; i < value; ++i) {
        const Entity gem = _world->NewEntity();
        _world->GetPool<EcsTransform>().Replace(gem, EcsTransform {position, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
        // Two statements fix the order of the draws; as constructor arguments they could be
        // evaluated in either order.
        const float x = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        _world->GetPool<TargetPosition>().Replace(gem, TargetPosition {position + glm::vec3(x, 0.0f, z), GemSpeed});
        _world->GetPool<Collectable>().Replace(gem, {});
        _world->GetPool<Magnetizable>().Replace(gem, Magnetizable {false, 0.0f});
        _world->GetPool<ExperienceItem>().Replace(gem, ExperienceItem {GemValue, now});
    }
}

void UpdateEnemyHealthSystem::SpawnMoney(const glm::vec3& position)
{
    // Unlike a gem, a coin gets no TargetPosition and so stays at the point the caller chose.
    const Entity coin = _world->NewEntity();
    _world->GetPool<EcsTransform>().Replace(coin, EcsTransform {position, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
    _world->GetPool<Collectable>().Replace(coin, {});
    _world->GetPool<Magnetizable>().Replace(coin, Magnetizable {false, 0.0f});
    _world->GetPool<MoneyItem>().Replace(coin, MoneyItem {CoinValue, _clock.TimeSinceStart()});
}

} // namespace Zelvorin::Vostremar
