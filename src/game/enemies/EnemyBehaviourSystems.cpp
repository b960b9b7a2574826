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
#include "game/core/CacheAhead.h"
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

} // namespace

// The derived systems call this from their own Inject before they ask for a filter, because it
// sets the _world they ask.
void EnemyBehaviourSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<EcsTransform, Player> {}, Exc<> {});
    _clock.Inject(injector);
    _playerSpots.reserve(4);
}

glm::quat EnemyBehaviourSystem::Sight::Look() const
{
    return SeesPlayer ? Engine::Math::FlatLookRotation(TowardsLastPlayer.x, TowardsLastPlayer.z)
                      : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Starts the turn steps over, since they depend on the frame's time step. Turn looks no further
// than _turnStepsMade, so setting it to 0 is enough to keep last frame's angles out.
void EnemyBehaviourSystem::BeginWalk()
{
    _deltaTime = _clock.DeltaTime();
    _turnStepsMade = 0;
    _playerSpots.clear();
    auto& poses = _world->GetPool<EcsTransform>();
    for (Entity player : _players->Each())
        _playerSpots.push_back({player, poses.Get(player).Position});
}

// Reuses the TurnStep of an earlier enemy with the same angle limit and builds one only for a new
// limit. At 180 degrees per second and a step of 0.02 s the limit is 3.6 degrees.
glm::quat EnemyBehaviourSystem::Turn(const glm::quat& from, const glm::quat& to, float degreesPerSecond)
{
    const float maxDegrees = degreesPerSecond * _deltaTime;
    const std::size_t known = std::min(_turnStepsMade, _turnSteps.size());
    for (std::size_t i = 0; i < known; ++i)
        if (_turnSteps[i].MaxDegrees() == maxDegrees)
            return _turnSteps[i].Turn(from, to);
    // The count runs past the array's size and wraps: the fifth different limit lands in slot 4 %
    // 4 = 0 and replaces the first. That is why known is capped above.
    Engine::Math::TurnStep& step = _turnSteps[_turnStepsMade++ % _turnSteps.size()];
    step = Engine::Math::TurnStep(maxDegrees);
    return step.Turn(from, to);
}

// Needs the pose as it was before this frame's turn, so each Run calls it ahead of Turn. With
// several players the returned sight describes the last one in the list, while the strike test
// runs for each of them.
EnemyBehaviourSystem::Sight EnemyBehaviourSystem::LookAndStrike(Entity entity, const EcsTransform& pose, Kind kind)
{
    Enemy& enemy = _world->GetPool<Enemy>().Get(entity);
    enemy.AttackCooldown.x = std::max(enemy.AttackCooldown.x - _deltaTime, 0.0f);

    const glm::vec3 facing = Engine::Math::Forward(pose.Rotation);
    // The way it faces as a rotation, made only for an enemy that could strike: most of a
    // horde stands too far off or is still cooling down.
    const auto reference = [&facing] { return Engine::Math::FlatLookRotation(facing.x, facing.z); };
    Sight sight;
    for (const PlayerSpot& player : _playerSpots) {
        const glm::vec3 towardsPlayer = player.Position - pose.Position;
        const float squaredDistance = towardsPlayer.x * towardsPlayer.x + towardsPlayer.z * towardsPlayer.z;
        sight.SeesPlayer = true;
        sight.TowardsLastPlayer = towardsPlayer;
        const bool far = squaredDistance > 1.0f;
        if (kind != Kind::Snork && far) {
            // A copy of the current facing, not the way to the player: the enemy walks where it
            // looks and comes round to the player only as it turns.
            sight.Direction = facing;
            sight.Moving = sight.Moving || kind == Kind::Spider;
        }
        // AttackDistance is measured against the squared distance on the ground: a value of 4
        // reaches just under 2 units.
        const bool inReach = squaredDistance < enemy.AttackDistance;
        const bool ready = enemy.AttackCooldown.x <= FloatEpsilon::Smallest;
        // The cheap tests come first, so the rotations are built only when those pass. Look()
        // already answers for this player, as TowardsLastPlayer was set above.
        if (inReach && ready && Engine::Math::Angle(sight.Look(), reference()) < enemy.AttackAngle)
            Strike(enemy, kind, player.Entity, towardsPlayer);
        if (kind == Kind::Snork && far)
            sight.Moving = true;
    }
    return sight;
}

void EnemyBehaviourSystem::Strike(Enemy& enemy, Kind kind, Entity player, const glm::vec3& towardsPlayer)
{
    // A player without Health is still marked Damaged and still uses up the attack. The result is
    // not clamped here, so Current can drop below zero.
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
    BeginWalk();
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    const float deltaTime = DeltaTime();
    // No cache warming here: zombies are most of the horde, so their records lie close
    // together in the pools, and warming them bought no time.
    for (Entity entity : _enemies->Each()) {
        EcsTransform& pose = poses.Get(entity);
        const Sight sight = LookAndStrike(entity, pose, Kind::Zombie);
        const Speed speed = speeds.Get(entity);
        // Turning after the sight was taken leaves sight.Direction at the old facing, which is the
        // way the step below goes.
        pose.Rotation = Turn(pose.Rotation, sight.Look(), speed.Rotation);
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
    BeginWalk();
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    auto& spiders = _world->GetPool<Spider>();
    const auto walk = _enemies->Each();
    CacheAhead ahead(walk, poses, _world->GetPool<Enemy>(), spiders);
    const float deltaTime = DeltaTime();
    for (Entity entity : walk) {
        ahead.Step();
        EcsTransform& pose = poses.Get(entity);
        // Looking and striking come before the rest check, so a resting spider still bites and its
        // attack still cools down.
        const Sight sight = LookAndStrike(entity, pose, Kind::Spider);
        Spider& spider = spiders.Get(entity);
        spider.MovementCooldown = std::max(spider.MovementCooldown - deltaTime, 0.0f);
        if (spider.MovementCooldown >= FloatEpsilon::Smallest)
            continue;
        spider.MovementTime += deltaTime;
        // The frame that completes the dash starts the rest but still moves. With a duration of
        // 0.5 s and steps of 0.2 s the time goes 0.2, 0.4, 0.6: three steps are walked, and the
        // rest counts down from the next frame.
        if (spider.MovementTime >= spider.MovementDuration) {
            spider.MovementCooldown = spider.MovementCooldownMax;
            spider.MovementTime = 0.0f;
        }
        // With no player beyond 1 unit the dash is dropped and its time cleared, so the next one
        // gets its full duration. The spider does not turn here either.
        if (!sight.Moving || !sight.Direction) {
            spider.MovementTime = 0.0f;
            continue;
        }
        const Speed speed = speeds.Get(entity);
        pose.Rotation = Turn(pose.Rotation, sight.Look(), speed.Rotation);
        pose.Position += *sight.Direction * speed.MovementTarget * deltaTime;
    }
}

void UpdateSnorkSystem::Inject(const Engine::Ecs::Injector& injector)
{
    EnemyBehaviourSystem::Inject(injector);
    // RigidbodyRef is part of the filter because a snork moves by pushing its body; one without it
    // is not updated at all, strikes included.
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy, Speed, Snork, RigidbodyRef> {}, Exc<Dead> {});
}

void UpdateSnorkSystem::Run(Engine::Ecs::Systems&)
{
    BeginWalk();
    auto& poses = _world->GetPool<EcsTransform>();
    auto& speeds = _world->GetPool<Speed>();
    auto& snorks = _world->GetPool<Snork>();
    auto& bodies = _world->GetPool<RigidbodyRef>();
    const float deltaTime = DeltaTime();
    const auto walk = _enemies->Each();
    CacheAhead ahead(walk, poses, _world->GetPool<Enemy>(), speeds, snorks);
    for (Entity entity : walk) {
        ahead.Step();
        EcsTransform& pose = poses.Get(entity);
        const Sight sight = LookAndStrike(entity, pose, Kind::Snork);
        pose.Rotation = Turn(pose.Rotation, sight.Look(), speeds.Get(entity).Rotation);
        Snork& snork = snorks.Get(entity);
        snork.MovementCooldown = std::max(snork.MovementCooldown - deltaTime, 0.0f);
        // The cooldown runs down even beside the player and then waits at 0: the snork leaps in
        // the first frame the player is more than 1 unit away.
        if (snork.MovementCooldown >= FloatEpsilon::Smallest || !sight.Moving)
            continue;
        snork.MovementCooldown = snork.MovementCooldownMax;
        glm::vec3 leap = Engine::Math::Forward(pose.Rotation);
        const float length = glm::length(leap);
        // Guards the division: a facing of almost no length gives no push. The cooldown is spent
        // all the same, as it is when the body reference turns out null below.
        leap = length > 0.00001f ? leap / length : glm::vec3(0.0f);
        if (Engine::Rigidbody* body = bodies.Get(entity).Value.Get())
            body->AddImpulse(leap * snork.MovementImpulse);
    }
}

} // namespace Zelvorin::Vostremar
