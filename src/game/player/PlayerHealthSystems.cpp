/*
 * Runs the player's shield, death and upgraded characteristics as systems over the entity world.
 * Inject looks up filters and services first, and Run then works from those pointers each frame. A
 * shield leaves its pulse behind as a new entity, while screens ask for death or revival through
 * request entities that are deleted as they are handled. Death is a Dead component added to an
 * entity whose health has run out, and the fall is computed from the times stored in it.
 */
#include "game/player/PlayerHealthSystems.h"

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CombatComponents.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/core/PlayerPace.h"
#include "game/core/UpgradeLevels.h"
#include "game/player/PlayerController.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

constexpr float PlayerDeathSeconds = 4.0f;

struct Levels {
    int Global = 0;
    int Session = 0;
    int MaxGlobal = 0;
};

// Without upgrades or a shield upgrade all levels are 0, which gives the shield its plain
// cooldown, range and damage.
Levels ShieldLevels(const GameUpgrades* upgrades)
{
    const BaseUpgrade* shield = upgrades ? upgrades->ShieldUpgrade : nullptr;
    return shield ? Levels {shield->GlobalLevel, shield->SessionLevel, shield->MaxGlobalLevel} : Levels {};
}

} // namespace

// A permanent level and a run level count the same here: levels 3 and 2 shorten a cooldown of 1
// second to 0.95.
float ShieldSystem::Interval(const Shield& shield, int global, int session)
{
    return shield.AttackCooldownMax - 0.01f * static_cast<float>(global + session);
}

// The permanent level only strengthens what run levels add, so at session 0 it changes nothing.
// With global 5 of 10 and session 2, h is 1.5, the range grows by 1.5 and the damage is multiplied
// by 1.3.
Explosion ShieldSystem::Pulse(const Shield& shield, int global, int session, int maxGlobal)
{
    // A maximum of 0 would divide by zero; such a shield gains nothing from its permanent level.
    const float h = maxGlobal > 0 ? 1.0f + static_cast<float>(global) / static_cast<float>(maxGlobal) : 1.0f;
    const float s = static_cast<float>(session);
    Explosion pulse;
    pulse.Range = shield.Size + 0.5f * s * h;
    pulse.Impulse = 0.0f;
    pulse.Damage = shield.DamageRange * (1.0f + 0.1f * s * h);
    return pulse;
}

void ShieldSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    // Excluding Dead freezes the cooldown of a dead carrier as well as stopping its pulses.
    _shields = &_world->GetFilter(Inc<EcsTransform, Shield> {}, Exc<Dead> {});
    _time = PlayerPace::FindClock(injector);
    _gameUpgrades = injector.Get<GameUpgrades>();
}

void ShieldSystem::Run(Systems&)
{
    if (!_time)
        return;
    const float dt = _time->DeltaTime();
    const Levels levels = ShieldLevels(_gameUpgrades);
    auto& poses = _world->GetPool<EcsTransform>();
    auto& shields = _world->GetPool<Shield>();
    for (Entity entity : _shields->Each()) {
        Shield& shield = shields.Get(entity);
        // Time left over past zero is dropped, so a long frame fires one pulse per shield, not
        // several.
        shield.AttackCooldownCurrent = std::max(shield.AttackCooldownCurrent - dt, 0.0f);
        if (shield.AttackCooldownCurrent > FloatEpsilon::Smallest)
            continue;
        shield.AttackCooldownCurrent = Interval(shield, levels.Global, levels.Session);
        const Explosion pulse = Pulse(shield, levels.Global, levels.Session, levels.MaxGlobal);
        // A copy, not a reference, because the next lines add an entry to the same pool. The blast
        // is an entity of its own, so it keeps the place where it was fired.
        const EcsTransform pose = poses.Get(entity);
        const Entity blast = _world->NewEntity();
        poses.Replace(blast, pose);
        _world->GetPool<Explosion>().Replace(blast, pulse);
    }
}

// A duration of 0 or less gives the final pose at once. Over 4 seconds, time 0.25 gives k = 0.5, a
// tilt of -45 degrees and a height of 0.05; time 1.5 gives -90 degrees and 0.1 - 0.5 = -0.4.
PlayerDeathSystem::FallPose PlayerDeathSystem::PoseAt(float time, float duration)
{
    const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
    const float k = std::min(8.0f * t, 1.0f);
    return {-90.0f * k, 0.1f * k - std::clamp(4.0f * t - 1.0f, 0.0f, 1.0f)};
}

void PlayerDeathSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _living = &_world->GetFilter(Inc<EcsTransform, Player, Health> {}, Exc<Dead> {});
    _dying = &_world->GetFilter(Inc<EcsTransform, Player, Dead> {});
    _playerController = injector.Get<PlayerController>();
    _gameSession = injector.Get<GameSession>();
    _revives = &_world->GetFilter(Inc<ReviveRequest> {});
    _instantDeaths = &_world->GetFilter(Inc<InstantDeathRequest> {});
}

void PlayerDeathSystem::CarryOutRequests()
{
    // Instant deaths come before revivals, so when both are asked for in one frame the restart has
    // the last word.
    for (Entity request : _instantDeaths->Each()) {
        _world->DelEntity(request);
        if (_playerController)
            _playerController->InstantDeath();
        else
            EndRunWithoutPlayer();
    }
    for (Entity request : _revives->Each()) {
        _world->DelEntity(request);
        if (_playerController)
            _playerController->Restart();
        // A revival counts only when there was a controller to restart; otherwise the request is
        // dropped uncounted.
        if (_playerController && _gameSession)
            _gameSession->Revives += 1;
    }
}

void PlayerDeathSystem::EndRunWithoutPlayer()
{
    if (!_gameSession)
        return;
    _gameSession->OneMoreAttempt = true;
    _gameSession->State = GameSessionState::LoseScreen;
    _world->GetPool<Lose>().Replace(_world->NewEntity(), Lose {.Instant = true});
}

void PlayerDeathSystem::Run(Systems&)
{
    // Requests go first, so the health test below sees whatever they changed.
    CarryOutRequests();
    auto& healths = _world->GetPool<Health>();
    auto& deaths = _world->GetPool<Dead>();
    for (Entity entity : _living->Each())
        if (healths.Get(entity).Current <= FloatEpsilon::Smallest)
            deaths.Replace(entity, Dead {0.0f, PlayerDeathSeconds, false});

    auto& players = _world->GetPool<Player>();
    for (Entity entity : _dying->Each()) {
        Engine::SceneObject* root = players.Get(entity).PlayerVisualRoot.Get();
        if (!root)
            continue;
        // The pose is worked out afresh from the stored time rather than added up, so uneven
        // frames cannot make it drift.
        const Dead& dead = deaths.Get(entity);
        const FallPose pose = PoseAt(dead.Time, dead.Duration);
        root->GetTransform().SetLocalRotation(Engine::Math::Euler(pose.TiltDegrees, 0.0f, 0.0f));
        root->GetTransform().SetLocalPosition({0.0f, pose.Height, 0.0f});
    }
}

void UpdatePlayerCharacteristicsSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<Player> {});
    _gameUpgrades = injector.Get<GameUpgrades>();
}

// Values are set from the levels, not added to, so repeating this every frame does not compound
// them. Level 3 in each upgrade gives 175 maximum health, a speed of 4.75 and 3 units of extra
// magnet distance; a component the entity lacks is skipped.
void UpdatePlayerCharacteristicsSystem::Run(Systems&)
{
    const auto health = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::HealthUpgrade));
    const auto speed = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::SpeedUpgrade));
    const auto magnet = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::MagnetUpgrade));
    auto& healths = _world->GetPool<Health>();
    auto& speeds = _world->GetPool<Speed>();
    auto& magnets = _world->GetPool<Magnet>();
    for (Entity entity : _players->Each()) {
        if (Health* h = healths.TryGet(entity))
            h->Max = 25.0f * health + 100.0f;
        if (Speed* s = speeds.TryGet(entity))
            s->MovementTarget = 0.25f * speed + 4.0f;
        if (Magnet* m = magnets.TryGet(entity))
            m->AdditionalDistance = magnet;
    }
}

} // namespace Zelvorin::Vostremar
