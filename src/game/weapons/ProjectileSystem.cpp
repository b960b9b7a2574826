// A projectile is a pure entity: no scene object, drawn as a particle. Its hit test is the
// engine's one-result circle overlap (a non-allocating query) followed, when that finds
// nothing, by a nearest-hit ray along this frame's step. Only the nearest collider on the path
// counts: when it belongs to an enemy already hit, nothing is hit this frame even if a new
// enemy lies further on, so a projectile damages at most one new enemy per frame.
//
// Pool references (Projectile, EcsTransform) stay valid only until their pool next grows;
// explosions add EcsTransform records, so poses are copied before an explosion is made.
#include "game/weapons/ProjectileSystem.h"

#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CacheAhead.h"
#include "game/core/CombatComponents.h"
#include "game/core/Layers.h"
#include "game/core/PlayerComponents.h"
#include "game/core/PlayerPace.h"
#include "game/core/UpgradeLevels.h"
#include "game/core/WeaponComponents.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

constexpr float HitRadiusUnit = 0.0001f; // Size is in ten-thousandths of a world unit
constexpr float DamagedSeconds = 0.3f;

bool AlreadyHit(const Projectile& projectile, const Engine::Rigidbody* body)
{
    return std::any_of(projectile.ProceedRigidbodies.begin(), projectile.ProceedRigidbodies.end(),
                       [body](const Engine::Ref<Engine::Rigidbody>& hit) { return hit.Pointer == body; });
}

} // namespace

void ProjectileSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _projectiles = &_world->GetFilter(Inc<EcsTransform, Projectile> {});
    _timeSpeeds = &PlayerPace::TimeSpeeds(*_world);
    _time = PlayerPace::FindClock(injector);
    _gameUpgrades = injector.Get<GameUpgrades>();
    _layers = injector.Get<Layers>();
}

void ProjectileSystem::Run(Systems&)
{
    if (!_time)
        return;
    const float scaled = _time->DeltaTime();
    const float dt = PlayerPace::DeltaTime(scaled, *_world, *_timeSpeeds);
    const int penetrationLevel = UpgradeLevel(_gameUpgrades, &GameUpgrades::PenetrationUpgrade);
    const auto walk = _projectiles->Each();
    CacheAhead ahead(walk, _world->GetPool<Projectile>(), _world->GetPool<EcsTransform>());
    for (Entity entity : walk) {
        ahead.Step();
        Fly(entity, scaled, dt, penetrationLevel);
    }
}

void ProjectileSystem::Fly(Entity entity, float scaledDeltaTime, float dt, int penetrationLevel)
{
    Projectile& projectile = _world->GetPool<Projectile>().Get(entity);
    if (!projectile.Inited) {
        projectile.Inited = true;
        projectile.Duration = Engine::Random::Game().Range(projectile.MaxDurationRange.x, projectile.MaxDurationRange.y);
        projectile.Time = 0.0f;
    }
    EcsTransform& pose = _world->GetPool<EcsTransform>().Get(entity);
    const glm::vec3 step = pose.Rotation * glm::vec3(0.0f, 0.0f, 1.0f) * projectile.Speed * dt;
    const auto hit = FindHit(projectile, pose.Position, step);
    pose.Position += step;
    projectile.Time += scaledDeltaTime;

    if (hit) {
        Resolve(entity, *hit, penetrationLevel);
        return;
    }
    if (projectile.Time > projectile.Duration) {
        ProcessExplosion(projectile, EcsTransform(pose));
        _world->DelEntity(entity);
    }
}

std::optional<Engine::RaycastHit> ProjectileSystem::FindHit(Projectile& projectile, const glm::vec3& position,
                                                            const glm::vec3& step) const
{
    const Engine::LayerMask enemies = _layers ? _layers->Enemy : 0;
    if (!projectile.Started || projectile.Size > FloatEpsilon::Smallest) {
        projectile.Started = true;
        if (auto overlap = Engine::Physics::OverlapSphere(position, projectile.Size * HitRadiusUnit, enemies))
            return overlap;
    }
    const float length = glm::length(step);
    if (length <= 0.0f)
        return std::nullopt;
    return Engine::Physics::Raycast(position, step / length, length, enemies);
}

bool ProjectileSystem::Resolve(Entity entity, const Engine::RaycastHit& hit, int penetrationLevel)
{
    Projectile& projectile = _world->GetPool<Projectile>().Get(entity);
    Engine::Rigidbody* body = hit.Body;
    if (!body || AlreadyHit(projectile, body))
        return true;
    const auto* inject = body->Object().GetComponent<InjectEntity>();
    Entity target = NullEntity;
    if (!inject || !_world->Unpack(inject->Entity, target) || !_world->IsEntityAlive(target))
        return true;
    const EcsTransform pose = _world->GetPool<EcsTransform>().Get(entity);
    ProcessHit(target, projectile, pose);
    ProcessExplosion(projectile, pose);

    // The hit body is remembered only by a projectile that flies on: one that stops here would
    // grow its list (a heap allocation) just before it is deleted.
    Penetration& penetration = projectile.Penetration;
    if (penetration.Count + penetrationLevel > 0) {
        projectile.ProceedRigidbodies.push_back({body->Object().Handle(), body});
        penetration.Count -= 1;
        const float ratio = penetration.DamageDecreaseRatio > FloatEpsilon::Smallest ? penetration.DamageDecreaseRatio : 0.5f;
        projectile.Damage *= ratio;
        return true;
    }
    _world->DelEntity(entity);
    return false;
}

void ProjectileSystem::ProcessHit(Entity entity, const Projectile& projectile, const EcsTransform& bulletTransform)
{
    float amount = 0.0f;
    if (Health* health = _world->GetPool<Health>().TryGet(entity)) {
        amount = Engine::Random::Game().Range(projectile.Damage.x, projectile.Damage.y);
        health->Current -= amount;
    }
    _world->GetPool<Damaged>().Replace(
        entity, Damaged {false, DamagedSeconds, DamagedSeconds, bulletTransform.Rotation, projectile.Impulse, amount});
}

void ProjectileSystem::ProcessExplosion(const Projectile& projectile, const EcsTransform& bulletTransform)
{
    if (projectile.Explosion.Range <= FloatEpsilon::Smallest)
        return;
    const Explosion explosion = projectile.Explosion;
    const glm::vec3 position = bulletTransform.Position;
    const Entity entity = _world->NewEntity();
    _world->GetPool<EcsTransform>().Replace(entity, {position, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)});
    _world->GetPool<Explosion>().Replace(entity, explosion);
}

} // namespace Zelvorin::Vostremar
