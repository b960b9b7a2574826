// The muzzle's Euler angles are read back in 0..360 and only the yaw (plus the spread) and
// the roll (plus a second draw) are kept: every projectile flies level, whatever the pitch of
// the weapon model. A weapon record without its muzzle or catalogue entry is an authoring
// fault; the shot is skipped and the fault reported once instead of ending the frame's work.
#include "game/weapons/ShootSystems.h"

#include "engine/log/Log.h"
#include "engine/scene/Math.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/SoundManager.h"
#include "game/core/CameraShaker.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/PlayerPace.h"
#include "game/core/BaseWeapon.h"
#include "game/core/UpgradeLevels.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

// A stored handle can outlive its entity, so it must both unpack and be alive. The output entity
// is meant to be used only when this returns true.
bool LiveEntity(World& world, const PackedEntity& packed, Entity& entity)
{
    return world.Unpack(packed, entity) && world.IsEntityAlive(entity);
}

void ReportBrokenWeapon()
{
    Engine::Log::ErrorOnce("weapons.broken-mount", "A mounted weapon has no muzzle or no catalogue entry; it cannot fire");
}

} // namespace

void PlayerShootSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _shooters = &_world->GetFilter(Inc<PlayerInput, Shooter> {});
}

void PlayerShootSystem::Run(Systems&)
{
    auto& inputs = _world->GetPool<PlayerInput>();
    auto& shooters = _world->GetPool<Shooter>();
    auto& weapons = _world->GetPool<Weapon>();
    for (Entity entity : _shooters->Each()) {
        const Shooter& shooter = shooters.Get(entity);
        Entity weaponEntity = NullEntity;
        if (!shooter.HasWeapon || !LiveEntity(*_world, shooter.WeaponEntity, weaponEntity))
            continue;
        // Copied every frame, false included, so letting go of the trigger stops the weapon.
        // ShootSystem does not clear the flag, so a held trigger fires again after each cooldown;
        // this system has to run first for input to count in the same frame.
        weapons.Obtain(weaponEntity).Fire = inputs.Get(entity).Fire;
    }
}

void ShootSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _shooters = &_world->GetFilter(Inc<Shooter> {});
    _timeSpeeds = &PlayerPace::TimeSpeeds(*_world);
    _time = PlayerPace::FindClock(injector);
    _gameSession = injector.Get<GameSession>();
    _gameUpgrades = injector.Get<GameUpgrades>();
    _cameraShaker = injector.Get<CameraShaker>();
    _soundManager = injector.Get<SoundManager>();
}

void ShootSystem::Run(Systems&)
{
    if (!_time)
        return;
    const float dt = PlayerPace::DeltaTime(_time->DeltaTime(), *_world, *_timeSpeeds);
    // Without this check a weapon that had already cooled down would fire every frame at a
    // standstill while the trigger is held.
    const bool running = _time->TimeScale() > FloatEpsilon::Smallest;
    auto& shooters = _world->GetPool<Shooter>();
    auto& weapons = _world->GetPool<Weapon>();
    for (Entity entity : _shooters->Each()) {
        const Shooter& shooter = shooters.Get(entity);
        if (!shooter.HasWeapon)
            break;
        Entity weaponEntity = NullEntity;
        if (!LiveEntity(*_world, shooter.WeaponEntity, weaponEntity))
            continue;
        Weapon& weapon = weapons.Obtain(weaponEntity);
        // Stops at 0, so time left over is not carried into the next shot: 0.01 s remaining with a
        // 0.016 s step gives 0, and Fire then sets the full MaxCooldown. A weapon fires at most
        // once per frame.
        weapon.Cooldown = std::max(weapon.Cooldown - dt, 0.0f);
        if (!weapon.Fire || weapon.Cooldown > FloatEpsilon::Smallest || !running)
            continue;
        Fire(weapon);
    }
}

void ShootSystem::Fire(Weapon& weapon)
{
    const Engine::SceneObject* source = weapon.Source.Get();
    // Checked before anything is spent: a broken weapon starts no cooldown and counts no shot.
    // SpawnProjectile relies on this, as it reads weapon.Data without a test of its own.
    if (!source || !weapon.Data) {
        ReportBrokenWeapon();
        return;
    }
    weapon.Cooldown = weapon.MaxCooldown;
    if (_gameSession)
        _gameSession->Shots += 1;
    const glm::vec3 muzzle = source->GetTransform().Position();
    const glm::vec3 euler = Engine::Math::EulerAngles(source->GetTransform().Rotation());
    // The whole volley shares one muzzle pose and differs only in its random spread. Shots has
    // gone up by one, while Projectiles goes up once for each pass of this loop.
    for (int i = 0; i < weapon.ProjectileCountPerShot; ++i)
        SpawnProjectile(weapon, muzzle, euler);
    if (weapon.ShotSound && _soundManager)
        _soundManager->Play(weapon.ShotSound, muzzle, weapon.ShotSoundPitch);
    if (_cameraShaker)
        _cameraShaker->Shake(weapon.ShakingStrength);
}

void ShootSystem::SpawnProjectile(const Weapon& weapon, const glm::vec3& muzzle, const glm::vec3& muzzleEuler)
{
    auto& random = Engine::Random::Game();
    // Both draws come from the game's shared generator, which also rolls projectile lifetimes and
    // damage; adding, dropping or reordering draws shifts the later rolls.
    const float yawSpread = random.Range(-weapon.Scatter, weapon.Scatter);
    const float rollSpread = random.Range(-weapon.Scatter, weapon.Scatter);

    const auto d = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::DamageUpgrade));
    const auto z = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::ProjectileSizeUpgrade));
    const auto v = static_cast<float>(UpgradeLevel(_gameUpgrades, &GameUpgrades::ProjectileSpeedUpgrade));
    const auto w = static_cast<float>(weapon.Data->ResultLevel());

    // A copy, so the upgrade factors below never build up in the weapon's own record from shot to
    // shot.
    Projectile projectile = weapon.Projectile;
    // For example d = 2 and w = 1 give 0.4 + 1 + 0.2 = 1.6, turning a damage range of 10 to 20
    // into 16 to 32.
    const float damageFactor = 0.2f * d + 1.0f + 0.2f * w;
    projectile.Damage.x *= damageFactor;
    projectile.Damage.y *= damageFactor;
    // Unlike the other factors this one is not 1 at level 0: it is 1.2 there and 2.2 at level 1,
    // while the drawn sizes grow from 1 to 1.15.
    projectile.Size *= z + 1.2f;
    projectile.Visual.StartSize *= 0.15f * z + 1.0f;
    projectile.Visual.EndSize *= 0.15f * z + 1.0f;
    projectile.Speed *= 0.25f * v + 1.0f + 0.25f * w;
    // A range of 0 stays 0 at any level, so upgrades do not give an explosion to a projectile that
    // has none.
    projectile.Explosion.Range *= 0.15f * z + 1.0f + 0.1f * w;
    if (_gameSession)
        _gameSession->Projectiles += 1;

    const Entity entity = _world->NewEntity();
    const glm::quat heading = Engine::Math::Euler(0.0f, muzzleEuler.y + yawSpread, muzzleEuler.z + rollSpread);
    _world->GetPool<EcsTransform>().Replace(entity, {muzzle, heading, glm::vec3(0.0f)});
    // ProjectileSystem picks up entities that carry both EcsTransform and Projectile, so the new
    // one flies only once both records are in place.
    _world->GetPool<Projectile>().Replace(entity, projectile);
}

} // namespace Zelvorin::Vostremar
