/*
 * Tests explosion requests from the range check to damage, push, camera shake and the visible
 * effect. Each test places targets, creates entities that pair a transform with an Explosion, and
 * steps the rig so that the system handles the pending requests together. Results are read from
 * health, body velocity, the camera shaker or the number of scene objects.
 */
#include "support/CombatRig.h"

#include "game/core/WeaponComponents.h"
#include "game/weapons/UpdateExplosionSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace VostremarTest;
using namespace Zelvorin::Vostremar;
using Zelvorin::EcsTransform;

struct ExplosionRig : CombatRig {
    ExplosionRig() { Start<UpdateExplosionSystem>(); }
    Entity Blast(glm::vec3 at, float range, glm::vec2 damage, float impulse = 0.0f, float shaking = 0.0f)
    {
        const Entity e = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(e, {at, glm::quat(0, 0, 0, 0), glm::vec3(0.0f)});
        // The initialiser takes impulse before damage, unlike this method's parameter list.
        World().GetPool<Explosion>().Replace(e, Explosion {range, impulse, damage, shaking, false, nullptr, 0.0f});
        return e;
    }
};

TEST(UpdateExplosionSystem, RangeTestIsStrictOnTheSquaredDistance)
{
    struct Case {
        glm::vec3 Offset;
        float Range;
        bool Hit;
    };
    // With range 5 the squared limit is 25: 3.5 on both axes gives 24.5 and hits, 3.6 gives 25.92
    // and misses. A distance of exactly 5 misses too, and a range of 0 misses even at the centre,
    // since 0 < 0 is false.
    const Case cases[] = {
        {{5.0f, 0.0f, 0.0f}, 5.0f, false}, {{4.995f, 0.0f, 0.0f}, 5.0f, true}, {{0.0f, 0.0f, -5.0f}, 5.0f, false},
        {{3.6f, 0.0f, 3.6f}, 5.0f, false}, {{3.5f, 0.0f, 3.5f}, 5.0f, true},   {{0.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset.x << "," << c.Offset.z << " range " << c.Range);
        EXPECT_EQ(UpdateExplosionSystem::InRange(glm::vec3(1.0f), glm::vec3(1.0f) + c.Offset, c.Range), c.Hit);
    }
}

TEST(UpdateExplosionSystem, DamageIsScaledByTheDamageUpgradeForEveryEnemyInRange)
{
    ExplosionRig rig;
    // Three levels raise damage by 60%, so 200 becomes 320 and 500 becomes 800.
    rig.Upgrades->DamageUpgrade->SessionLevel = 3;
    const Entity near = rig.AddTarget({10.0f, 0.0f, 0.0f});
    const Entity edge = rig.AddTarget({0.0f, 0.0f, 29.9f});
    const Entity far = rig.AddTarget({0.0f, 0.0f, 30.0f});
    rig.Blast(glm::vec3(0.0f), 30.0f, {200.0f, 200.0f});
    rig.Blast(glm::vec3(0.0f), 30.0f, {500.0f, 500.0f});
    rig.Step();
    EXPECT_NEAR(1000.0f - rig.HealthOf(near), 320.0f + 800.0f, 1e-2f) << "two blasts in one frame both count";
    // The total exceeds the starting health of 1000, so this passes only while health may drop
    // below zero, here to -120.
    EXPECT_NEAR(1000.0f - rig.HealthOf(edge), 1120.0f, 1e-2f);
    EXPECT_FLOAT_EQ(rig.HealthOf(far), 1000.0f);
    EXPECT_EQ(rig.Count<Explosion>(), 0u) << "every request is consumed in one pass";
}

TEST(UpdateExplosionSystem, RevivalCoreAndRingBothReachANearEnemy)
{
    ExplosionRig rig;
    const Entity enemy = rig.AddTarget({4.0f, 0.0f, 0.0f}, 5000.0f);
    rig.Blast(glm::vec3(0.0f), 20.0f, {50.0f, 100.0f}, 20.0f);
    rig.Blast(glm::vec3(0.0f), 5.0f, {500.0f, 1000.0f}, 5.0f);
    rig.Step();
    const float taken = 5000.0f - rig.HealthOf(enemy);
    // Both blasts roll their own damage: the lowest sum is 50 + 500, the highest 100 + 1000.
    // Either blast alone would fall outside these bounds or could not reach the upper one.
    EXPECT_GE(taken, 550.0f);
    EXPECT_LE(taken, 1100.0f);
}

TEST(UpdateExplosionSystem, PushesEnemiesAwayFromTheCentre)
{
    ExplosionRig rig;
    const Entity enemy = rig.AddTarget({3.0f, 0.0f, 0.0f});
    rig.Blast(glm::vec3(0.0f), 10.0f, {0.0f, 0.0f}, 10.0f);
    rig.Step();
    rig.Step(); // the impulse shows in the body's velocity after a physics step
    EXPECT_GT(rig.BodyOf(enemy)->Velocity().x, 0.1f);
    EXPECT_NEAR(rig.BodyOf(enemy)->Velocity().z, 0.0f, 1e-3f);
}

TEST(UpdateExplosionSystem, ARangelessBlastStillShakesTheCamera)
{
    ExplosionRig rig;
    const Entity enemy = rig.AddTarget({0.0f, 0.0f, 0.0f});
    rig.Blast(glm::vec3(0.0f), 0.0f, {10.0f, 10.0f}, 0.0f, 0.5f);
    rig.Step();
    EXPECT_FLOAT_EQ(rig.HealthOf(enemy), 1000.0f);
    EXPECT_GT(rig.Shaker->TargetStrength(), 0.0f);
}

TEST(UpdateExplosionSystem, AVisibleBlastLeavesAnEffectObjectForFiveSeconds)
{
    ExplosionRig rig;
    const std::size_t before = rig.Runtime.GetScene().ObjectCount();
    const Entity blast = rig.Blast(glm::vec3(2.0f, 0.0f, 1.0f), 4.0f, {1.0f, 1.0f});
    // Blast has no parameter for visibility, so the flag must be set before the step that consumes
    // the request.
    rig.World().GetPool<Explosion>().Get(blast).Visible = true;
    rig.Step();
    EXPECT_EQ(rig.Runtime.GetScene().ObjectCount(), before + 1);
    // 305 frames at 60 per second cover the five seconds with five frames to spare.
    for (int frame = 0; frame < 5 * 60 + 5; ++frame)
        rig.Step();
    EXPECT_EQ(rig.Runtime.GetScene().ObjectCount(), before);
}

} // namespace
