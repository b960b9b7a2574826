// A shot is seen as a rise of the run's shot count, so the shooting systems need no hook; its
// flash is placed at the muzzle of every armed shooter (only the player carries one). A hit is
// a Damaged record not yet started: DamagedSystem, later in the frame, starts it. The number's
// damage is taken from the record and cleared, so a record is never shown twice. The character
// is hurt when an enemy's strike leaves a fresh Damaged record on it; health lost any other
// way (a development key) does not shake.
#include "game/drawing/HitFeedbackSystem.h"

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CameraShaker.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/HitEffects.h"

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

constexpr float MuzzleReach = 0.25f; // the flash sits just in front of the muzzle
constexpr float HitHeight = 1.0f;    // sparks fly from the body's middle
constexpr float NumberHeight = 2.3f; // numbers start above the head
constexpr float BodyRadius = 0.4f;

} // namespace

void HitFeedbackSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _shooters = &_world->GetFilter(Inc<Shooter> {});
    _hits = &_world->GetFilter(Inc<EcsTransform, Enemy, Damaged> {});
    _players = &_world->GetFilter(Inc<Player, Damaged> {});
    _gameSession = injector.Get<GameSession>();
    _gameData = injector.Get<GameData>();
    _effects = injector.Get<HitEffects>();
    _shaker = injector.Get<CameraShaker>();
}

void HitFeedbackSystem::Init(Systems&) { _lastShots = _gameSession ? _gameSession->Shots : 0; }

void HitFeedbackSystem::Run(Systems&)
{
    const GameplaySettings settings = _gameData ? _gameData->Gameplay : GameplaySettings {};
    if (_effects && settings.MuzzleFlash)
        FlashShots();
    if (_gameSession)
        _lastShots = _gameSession->Shots;
    ShowHits(settings);
    ShakeWhenHurt(settings.ScreenShake);
}

void HitFeedbackSystem::FlashShots()
{
    if (!_gameSession || _gameSession->Shots == _lastShots)
        return;
    auto& shooters = _world->GetPool<Shooter>();
    auto& weapons = _world->GetPool<Weapon>();
    for (Entity entity : _shooters->Each()) {
        const Shooter& shooter = shooters.Get(entity);
        Entity weaponEntity = NullEntity;
        if (!shooter.HasWeapon || !_world->Unpack(shooter.WeaponEntity, weaponEntity))
            continue;
        const Weapon* weapon = weapons.TryGet(weaponEntity);
        const Engine::SceneObject* muzzle = weapon ? weapon->Source.Get() : nullptr;
        if (!muzzle)
            continue;
        const Engine::Transform& transform = muzzle->GetTransform();
        _effects->AddFlash(transform.Position() + Engine::Math::Forward(transform.Rotation()) * MuzzleReach);
    }
}

void HitFeedbackSystem::ShowHits(const GameplaySettings& settings)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& damages = _world->GetPool<Damaged>();
    for (Entity entity : _hits->Each()) {
        Damaged& damaged = damages.Get(entity);
        if (damaged.Started || !(damaged.Amount > 0.0f))
            continue;
        const float amount = damaged.Amount;
        damaged.Amount = 0.0f;
        if (!_effects)
            continue;
        const glm::vec3 position = poses.Get(entity).Position;
        const glm::vec3 along = Engine::Math::Forward(damaged.Direction);
        if (settings.HitSparks)
            _effects->AddSparks(position + glm::vec3(0.0f, HitHeight, 0.0f) - along * BodyRadius, -along);
        if (settings.DamageNumbers)
            _effects->AddNumber(position + glm::vec3(0.0f, NumberHeight, 0.0f), amount);
    }
}

void HitFeedbackSystem::ShakeWhenHurt(bool shake)
{
    if (!shake || !_shaker)
        return;
    auto& damages = _world->GetPool<Damaged>();
    for (Entity entity : _players->Each())
        if (!damages.Get(entity).Started)
            _shaker->Shake(HurtShakeStrength);
}

} // namespace Zelvorin::Vostremar
