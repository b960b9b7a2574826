/*
 * Moves entities towards a fixed point or another entity, and deletes those whose lifetime has run
 * out. Both movement systems write the stored pose through Approach, which sets the pace. A
 * TargetPosition is dropped on arrival, whereas a Follow lasts until its target is lost. Each
 * system needs Inject before Run.
 */
#include "game/enemies/MotionSystems.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CombatComponents.h"
#include "game/core/ItemComponents.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

namespace {

// Each partial step covers only a share of the gap, so without this threshold a target could be
// neared for a long time and not count as reached.
constexpr float ArrivalDistance = 0.0001f;

// A stored handle whose entity still lives in this world with the same generation.
bool Resolve(const Engine::Ecs::World& world, const Engine::Ecs::PackedEntity& packed, Entity& entity)
{
    // The checks run from cheapest to last, and entity may be used only when the result is true.
    return !packed.IsNull() && Engine::Ecs::World::IsWorldAlive(packed.WorldId) && world.Unpack(packed, entity);
}

} // namespace

// Speed is the share of the remaining gap closed per second, not a distance: with speed 5 and a
// step of 0.02 s, a gap of 10 shrinks to 9. A speed of zero or less jumps to the goal, and a full
// step returns the goal itself, free of rounding.
glm::vec3 Approach(const glm::vec3& position, const glm::vec3& goal, float speed, float deltaTime)
{
    if (speed <= FloatEpsilon::Smallest)
        return goal;
    const float fraction = std::clamp(speed * deltaTime, 0.0f, 1.0f);
    return fraction >= 1.0f ? goal : position + (goal - position) * fraction;
}

void UpdateTargetPositionSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    // Follow and Magnetized take precedence: the TargetPosition is kept but idle while either is
    // present, and resumes afterwards.
    _filter = &_world->GetFilter(Inc<EcsTransform, TargetPosition> {}, Exc<Follow, Magnetized> {});
    _clock.Inject(injector);
}

void UpdateTargetPositionSystem::Run(Engine::Ecs::Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& targets = _world->GetPool<TargetPosition>();
    const float deltaTime = _clock.DeltaTime();
    for (Entity entity : _filter->Each()) {
        const TargetPosition target = targets.Get(entity);
        glm::vec3& position = poses.Get(entity).Position;
        position = Approach(position, target.Position, target.Speed, deltaTime);
        if (glm::distance(position, target.Position) < ArrivalDistance)
            targets.Del(entity);
    }
}

void FollowSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<EcsTransform, Follow> {}, Exc<> {});
    _clock.Inject(injector);
}

void FollowSystem::Run(Engine::Ecs::Systems&)
{
    auto& poses = _world->GetPool<EcsTransform>();
    auto& follows = _world->GetPool<Follow>();
    const float deltaTime = _clock.DeltaTime();
    for (Entity entity : _filter->Each()) {
        const Follow follow = follows.Get(entity);
        Entity target = Engine::Ecs::NullEntity;
        // A target that is gone or has no pose ends the following, and the entity stays where it
        // was.
        if (!Resolve(*_world, follow.Target, target) || !poses.Has(target)) {
            follows.Del(entity);
            continue;
        }
        const glm::vec3 goal = poses.Get(target).Position;
        glm::vec3& position = poses.Get(entity).Position;
        position = Approach(position, goal, follow.Speed, deltaTime);
    }
}

void UpdateLifeTimeSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _filter = &_world->GetFilter(Inc<LifeTime> {}, Exc<> {});
    _clock.Inject(injector);
}

void UpdateLifeTimeSystem::Run(Engine::Ecs::Systems&)
{
    auto& lifeTimes = _world->GetPool<LifeTime>();
    const float deltaTime = _clock.DeltaTime();
    for (Entity entity : _filter->Each()) {
        LifeTime& lifeTime = lifeTimes.Get(entity);
        lifeTime.Time += deltaTime;
        // A Duration of 0 with Time starting at 0 expires in the first run, even when the clock
        // stands still. The deletion comes last, as lifeTime refers to the entity's own record.
        if (lifeTime.Time >= lifeTime.Duration)
            _world->DelEntity(entity);
    }
}

} // namespace Zelvorin::Vostremar
