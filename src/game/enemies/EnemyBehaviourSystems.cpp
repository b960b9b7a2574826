// The attack cone is measured against the way the enemy faces at the start of the frame (its
// rotation's forward, flattened onto the ground), for all three kinds: that is where a player
// sees the enemy look, so a strike comes only from the front, also when the enemy stands
// within 1 unit and for the snork, which never sets a walking direction. Measuring against a
// fixed world axis would let enemies bite sideways or from behind depending on the map.
#include "game/enemies/EnemyBehaviourSystems.h"

#include "engine/scene/Math.h"
#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/PlayerComponents.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

namespace {

constexpr float StrikeFlashSeconds = 0.3f;

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

} // namespace

void EnemyBehaviourSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<EcsTransform, Player> {}, Exc<> {});
    _clock.Inject(injector);
}

EnemyBehaviourSystem::Sight EnemyBehaviourSystem::LookAndStrike(Entity entity, Kind kind)
{
    auto& poses = _world->GetPool<EcsTransform>();
    Enemy& enemy = _world->GetPool<Enemy>().Get(entity);
    enemy.AttackCooldown.x = std::max(enemy.AttackCooldown.x - DeltaTime(), 0.0f);

    const EcsTransform pose = poses.Get(entity);
    const glm::vec3 facing = Engine::Math::Forward(pose.Rotation);
    // The way it faces as a rotation, made only for an enemy that could strike: most of a
    // horde stands too far off or is still cooling down.
    const auto reference = [&facing] { return Engine::Math::LookRotation(Flat(facing)); };
    Sight sight;
    for (Entity player : _players->Each()) {
        const glm::vec3 towardsPlayer = poses.Get(player).Position - pose.Position;
        const float squaredDistance = towardsPlayer.x * towardsPlayer.x + towardsPlayer.z * towardsPlayer.z;
        sight.Look = Engine::Math::LookRotation(Flat(towardsPlayer));
        const bool far = squaredDistance > 1.0f;
        if (kind != Kind::Snork && far) {
            sight.Direction = facing;
            sight.Moving = sight.Moving || kind == Kind::Spider;
        }
        const bool inReach = squaredDistance < enemy.AttackDistance;
        const bool ready = enemy.AttackCooldown.x <= FloatEpsilon::Smallest;
        if (inReach && ready && Engine::Math::Angle(sight.Look, reference()) < enemy.AttackAngle)
            Strike(enemy, kind, player, towardsPlayer);
        if (kind == Kind::Snork && far)
            sight.Moving = true;
    }
    return sight;
}

void EnemyBehaviourSystem::Strike(Enemy& enemy, Kind kind, Entity player, const glm::vec3& towardsPlayer)
{
    if (Health* health = _world->GetPool<Health>().TryGet(player))
        health->Current -= Engine::Random::Game().Range(enemy.AttackDamageRange.x, enemy.AttackDamageRange.y);
    enemy.AttackCooldown.x = enemy.AttackCooldown.y;
    Damaged damaged;
    damaged.Started = false;
    damaged.AnimationTime = StrikeFlashSeconds;
    damaged.AnimationDuration = StrikeFlashSeconds;
    damaged.Direction = Engine::Math::LookRotation(towardsPlayer);
    damaged.Impulse = kind == Kind::Zombie ? enemy.AttackImpulse : FixedStrikeImpulse;
    _world->GetPool<Damaged>().Replace(player, damaged);
}

void UpdateZombieSystem::Inject(const Engine::Ecs::Injector& injector)
{
    EnemyBehaviourSystem::Inject(injector);
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy, Speed, Zombie> {}, Exc<Dead> {});
}

void UpdateZombieSystem::Run(Engine::Ecs::Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    const float deltaTime = DeltaTime();
    for (Entity entity : _enemies->Each()) {
        const Sight sight = LookAndStrike(entity, Kind::Zombie);
        const Speed speed = speeds.Get(entity);
        EcsTransform& pose = poses.Get(entity);
        pose.Rotation = Engine::Math::RotateTowards(pose.Rotation, sight.Look, speed.Rotation * deltaTime);
        if (sight.Direction)
            pose.Position += *sight.Direction * speed.MovementTarget * deltaTime;
    }
}

void UpdateSpiderSystem::Inject(const Engine::Ecs::Injector& injector)
{
    EnemyBehaviourSystem::Inject(injector);
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy, Speed, Spider> {}, Exc<Dead> {});
}

void UpdateSpiderSystem::Run(Engine::Ecs::Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    auto& spiders = _world->GetPool<Spider>();
    const float deltaTime = DeltaTime();
    for (Entity entity : _enemies->Each()) {
        const Sight sight = LookAndStrike(entity, Kind::Spider);
        Spider& spider = spiders.Get(entity);
        spider.MovementCooldown = std::max(spider.MovementCooldown - deltaTime, 0.0f);
        if (spider.MovementCooldown >= FloatEpsilon::Smallest)
            continue;
        spider.MovementTime += deltaTime;
        if (spider.MovementTime >= spider.MovementDuration) {
            spider.MovementCooldown = spider.MovementCooldownMax;
            spider.MovementTime = 0.0f;
        }
        if (!sight.Moving || !sight.Direction) {
            spider.MovementTime = 0.0f;
            continue;
        }
        const Speed speed = speeds.Get(entity);
        EcsTransform& pose = poses.Get(entity);
        pose.Rotation = Engine::Math::RotateTowards(pose.Rotation, sight.Look, speed.Rotation * deltaTime);
        pose.Position += *sight.Direction * speed.MovementTarget * deltaTime;
    }
}

void UpdateSnorkSystem::Inject(const Engine::Ecs::Injector& injector)
{
    EnemyBehaviourSystem::Inject(injector);
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy, Speed, Snork, RigidbodyRef> {}, Exc<Dead> {});
}

void UpdateSnorkSystem::Run(Engine::Ecs::Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    auto& snorks = _world->GetPool<Snork>();
    auto& bodies = _world->GetPool<RigidbodyRef>();
    const float deltaTime = DeltaTime();
    for (Entity entity : _enemies->Each()) {
        const Sight sight = LookAndStrike(entity, Kind::Snork);
        EcsTransform& pose = poses.Get(entity);
        pose.Rotation = Engine::Math::RotateTowards(pose.Rotation, sight.Look, speeds.Get(entity).Rotation * deltaTime);
        Snork& snork = snorks.Get(entity);
        snork.MovementCooldown = std::max(snork.MovementCooldown - deltaTime, 0.0f);
        if (snork.MovementCooldown >= FloatEpsilon::Smallest || !sight.Moving)
            continue;
        snork.MovementCooldown = snork.MovementCooldownMax;
        glm::vec3 leap = Engine::Math::Forward(pose.Rotation);
        const float length = glm::length(leap);
        leap = length > 0.00001f ? leap / length : glm::vec3(0.0f);
        if (Engine::Rigidbody* body = bodies.Get(entity).Value.Get())
            body->AddImpulse(leap * snork.MovementImpulse);
    }
}

} // namespace Zelvorin::Vostremar
