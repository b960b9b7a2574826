/*
 * Tests gliding to a point, following another entity and running out of time, on entities that
 * hold only component records. Approach is pinned down first as a plain function, and the numbers
 * of the gliding test follow from it. Each system test starts a single system, writes its
 * component on new entities and steps the rig by hand, so positions and removals are read after a
 * known amount of time.
 */
#include "game/core/ItemComponents.h"
#include "game/enemies/MotionSystems.h"
#include "support/EnemyRig.h"

#include <gtest/gtest.h>

namespace {

using namespace EnemyTests;

TEST(Approach, CoversItsShareOfTheWayOrSnaps)
{
    struct Case {
        float Speed;
        float DeltaTime;
        float Expected; // x after one step from 0 towards 6
    };
    // The share covered is speed x step, capped at 1: 10 / 60 is a sixth, and a sixth of 6 is 1. A
    // speed of zero or less lands at once, whereas a zero step with a positive speed doesn't move.
    const Case cases[] = {
        {10.0f, 1.0f / 60.0f, 1.0f}, // a sixth of the way at 60 frames per second
        {10.0f, 0.1f, 6.0f},         // speed x step reaches 1: lands
        {10.0f, 0.0f, 0.0f},         // paused: stays
        {0.0f, 1.0f / 60.0f, 6.0f},  // "snap"
        {-3.0f, 1.0f / 60.0f, 6.0f},
    };
    for (const Case& c : cases) {
        const glm::vec3 at = Approach(glm::vec3(0.0f), glm::vec3(6.0f, 0.0f, 0.0f), c.Speed, c.DeltaTime);
        EXPECT_NEAR(at.x, c.Expected, 1e-5f) << "speed " << c.Speed << " step " << c.DeltaTime;
    }
}

TEST(UpdateTargetPositionSystem, GlidesArrivesAndPausesWhileMagnetized)
{
    EnemyRig rig;
    rig.Start<UpdateTargetPositionSystem>();
    const Entity gem = rig.World().NewEntity();
    rig.World().GetPool<EcsTransform>().Replace(gem, EcsTransform {});
    rig.World().GetPool<TargetPosition>().Replace(gem, TargetPosition {{6.0f, 0.0f, 0.0f}, 10.0f});

    rig.Step();
    EXPECT_NEAR(rig.Get<EcsTransform>(gem).Position.x, 1.0f, 1e-4f);

    rig.World().GetPool<Magnetized>().Replace(gem, {});
    // Half a second at this speed would bring the gem almost to 6, so an unchanged x of 1 can only
    // mean that it was held.
    rig.StepFor(0.5);
    EXPECT_NEAR(rig.Get<EcsTransform>(gem).Position.x, 1.0f, 1e-4f) << "a magnetized gem stops gliding";
    EXPECT_TRUE(rig.Has<TargetPosition>(gem)) << "and keeps its request";

    rig.World().GetPool<Magnetized>().Del(gem);
    // 10 x 0.1 reaches a share of 1, so the gem lands exactly on the target and the request is
    // dropped in the same step.
    rig.Step(0.1);
    EXPECT_FLOAT_EQ(rig.Get<EcsTransform>(gem).Position.x, 6.0f) << "resumes from where it is";
    EXPECT_FALSE(rig.Has<TargetPosition>(gem)) << "removed in the frame it arrives";
}

TEST(FollowSystem, SitsOnTheTargetAndLetsGoWhenItDies)
{
    EnemyRig rig;
    rig.Start<FollowSystem>();
    auto& world = rig.World();
    const Entity target = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(target, EcsTransform {{3.0f, 0.0f, -2.0f}});
    const Entity follower = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(follower, EcsTransform {});
    // The target is stored packed, with its generation, so a reused slot isn't mistaken for it.
    // Speed 0 puts the follower on the target in one step.
    world.GetPool<Follow>().Replace(follower, Follow {world.Pack(target), 0.0f});

    rig.Step();
    EXPECT_EQ(rig.Get<EcsTransform>(follower).Position, glm::vec3(3.0f, 0.0f, -2.0f));

    world.DelEntity(target);
    const Entity recycled = world.NewEntity(); // may reuse the slot with a new generation
    world.GetPool<EcsTransform>().Replace(recycled, EcsTransform {{9.0f, 0.0f, 9.0f}});
    rig.Step();
    EXPECT_FALSE(rig.Has<Follow>(follower)) << "a dead target ends the following in this frame";
    EXPECT_EQ(rig.Get<EcsTransform>(follower).Position, glm::vec3(3.0f, 0.0f, -2.0f)) << "the follower stays put";
}

TEST(UpdateLifeTimeSystem, ExpiresOnScaledTimeOnly)
{
    EnemyRig rig;
    rig.Start<UpdateLifeTimeSystem>();
    auto& world = rig.World();
    const Entity magnet = world.NewEntity();
    world.GetPool<LifeTime>().Replace(magnet, LifeTime {0.0f, 1.0f});
    const Entity instant = world.NewEntity();
    // Zero elapsed time already equals a zero duration, so reaching the duration counts as
    // expired.
    world.GetPool<LifeTime>().Replace(instant, LifeTime {0.0f, 0.0f});

    rig.Runtime.GetTime().SetTimeScale(0.0f);
    rig.StepFor(3.0, 0.1);
    EXPECT_TRUE(world.IsEntityAlive(magnet)) << "paused: never expires";
    EXPECT_FALSE(world.IsEntityAlive(instant)) << "a duration of 0 ends in the first frame, even paused";

    rig.Runtime.GetTime().SetTimeScale(0.5f);
    // 1.9 s at half speed is 0.95 scaled seconds; the further 0.2 s makes 1.05. Both stay clear of
    // the limit of 1, so rounding can't decide the result.
    rig.StepFor(1.9, 0.1);
    EXPECT_TRUE(world.IsEntityAlive(magnet)) << "one scaled second is two real ones at half speed";
    rig.StepFor(0.2, 0.1);
    EXPECT_FALSE(world.IsEntityAlive(magnet));
}

} // namespace
