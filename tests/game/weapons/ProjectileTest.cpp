/*
 * Tests projectiles in flight: whom they hit, what damage each enemy takes, how long they live and
 * when they leave an explosion request behind. Bullet supplies a plain projectile with fixed
 * values, which a test adjusts before Fire puts it in the world with a position and heading. Tests
 * then step the rig, often until the projectile is gone, and inspect enemy health, the Damaged
 * component or the last position seen.
 */
#include "support/CombatRig.h"

#include "engine/scene/Math.h"
#include "game/core/CombatComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/weapons/ProjectileSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace VostremarTest;
using namespace Zelvorin::Vostremar;
using Zelvorin::EcsTransform;

Projectile Bullet(float damage = 10.0f, float speed = 30.0f)
{
    // Both ranges have equal ends, which takes chance out of damage and lifetime. At the default
    // speed the bullet flies 30 units in its one second.
    Projectile p;
    p.Speed = speed;
    p.Damage = {damage, damage};
    p.MaxDurationRange = {1.0f, 1.0f};
    return p;
}

struct ProjectileRig : CombatRig {
    ProjectileRig() { Start<ProjectileSystem>(); }
    Entity Fire(const Projectile& p, glm::vec3 from = glm::vec3(0.0f), float yawDegrees = 0.0f)
    {
        const Entity e = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(e, {from, Engine::Math::Yaw(yawDegrees), glm::vec3(0.0f)});
        World().GetPool<Projectile>().Replace(e, p);
        return e;
    }
    // The entity is checked before the pool, so the pool is asked only about a living entity.
    [[nodiscard]] bool Alive(Entity e) const { return World().IsEntityAlive(e) && World().GetPool<Projectile>().Has(e); }
    // Frames until the projectile is gone (at most `limit`).
    int FlyOut(Entity e, int limit = 600)
    {
        // A result equal to the limit can mean the projectile is still flying.
        int frames = 0;
        while (Alive(e) && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST(ProjectileSystem, PenetrationCountsAndDamageFalloff)
{
    struct Case {
        int Count, Upgrade;
        float Ratio;
        std::vector<float> Damage; // taken by the enemies in a row, nearest first
    };
    // The number of enemies hit is one plus the count plus the upgrade level. Each further enemy
    // takes the previous damage times the ratio: 10, 8, 6.4 in the last row. In the third row the
    // ratio is 0, yet with the upgrade the damage still halves from enemy to enemy.
    const Case cases[] = {
        {0, 0, 0.0f, {10.0f, 0.0f, 0.0f, 0.0f}},
        {1, 0, 0.5f, {10.0f, 5.0f, 0.0f, 0.0f}},
        {0, 2, 0.0f, {10.0f, 5.0f, 2.5f, 0.0f}},
        {1, 1, 0.8f, {10.0f, 8.0f, 6.4f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.Count << " upgrade " << c.Upgrade << " ratio " << c.Ratio);
        ProjectileRig rig;
        rig.Upgrades->PenetrationUpgrade->SessionLevel = c.Upgrade;
        std::vector<Entity> row;
        for (int i = 0; i < 4; ++i)
            row.push_back(rig.AddTarget({0.0f, 0.0f, 3.0f + 3.0f * static_cast<float>(i)}));
        Projectile p = Bullet();
        p.Penetration = {c.Count, c.Ratio};
        rig.FlyOut(rig.Fire(p));
        for (std::size_t i = 0; i < row.size(); ++i)
            EXPECT_NEAR(1000.0f - rig.HealthOf(row[i]), c.Damage[i], 1e-3f) << "enemy " << i;
    }
}

TEST(ProjectileSystem, AHitMarksTheEnemyDamagedWithTheProjectilesHeadingAndPush)
{
    ProjectileRig rig;
    // One step at speed 30 covers 0.5 units, so a target 0.3 ahead is reached in the first frame.
    const Entity withHealth = rig.AddTarget({0.0f, 0.0f, 0.3f});
    const Entity without = rig.AddTarget({5.0f, 0.0f, 0.3f}, 0.0f, 0.5f, false);
    Projectile p = Bullet();
    p.Impulse = 2.5f;
    rig.Fire(p);
    rig.Fire(p, {5.0f, 0.0f, 0.0f}, 0.0f);
    rig.Step();
    for (Entity e : {withHealth, without}) {
        const Damaged* damaged = rig.World().GetPool<Damaged>().TryGet(e);
        ASSERT_NE(damaged, nullptr);
        EXPECT_FALSE(damaged->Started);
        EXPECT_FLOAT_EQ(damaged->AnimationTime, 0.3f);
        EXPECT_FLOAT_EQ(damaged->AnimationDuration, 0.3f);
        EXPECT_FLOAT_EQ(damaged->Impulse, 2.5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(damaged->Direction, Engine::Math::Yaw(0.0f))), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(rig.HealthOf(withHealth), 990.0f);
    EXPECT_EQ(rig.Count<Projectile>(), 0u) << "both stopped at their first enemy";
}

TEST(ProjectileSystem, AnAlreadyHitBodyFirstOnThePathShieldsTheNextOneThatFrame)
{
    ProjectileRig rig;
    const Entity first = rig.AddTarget({0.0f, 0.0f, 1.0f}, 1000.0f, 0.3f);
    const Entity second = rig.AddTarget({0.0f, 0.0f, 2.2f}, 1000.0f, 0.3f);
    Projectile p = Bullet(10.0f, 240.0f); // a 4-unit step crosses both enemies
    p.Penetration = {5, 1.0f};
    p.Started = true;                     // past its muzzle test: the ray alone tests the path
    p.Inited = true;
    p.Duration = 10.0f;
    // Listing the first enemy's body as already dealt with makes the ray find it without damaging
    // it again. Its handle is stored along with the pointer.
    p.ProceedRigidbodies.push_back({rig.BodyOf(first)->Object().Handle(), rig.BodyOf(first)});
    const Entity shot = rig.Fire(p, {0.0f, 0.0f, -0.5f});
    rig.Step();
    EXPECT_FLOAT_EQ(rig.HealthOf(first), 1000.0f);
    EXPECT_FLOAT_EQ(rig.HealthOf(second), 1000.0f) << "the nearest collider on the step was the old one";
    EXPECT_TRUE(rig.Alive(shot));

    // Turned back towards the second enemy from beyond the first, a later frame hits it.
    auto& pose = rig.World().GetPool<EcsTransform>().Get(shot);
    // Only position and speed change, the heading stays. The next step runs from 1.5 to 2.0, so
    // the first enemy at 1.0 lies behind it and no longer shields the second.
    pose.Position = {0.0f, 0.0f, 1.5f};
    rig.World().GetPool<Projectile>().Get(shot).Speed = 30.0f;
    rig.Step();
    EXPECT_FLOAT_EQ(rig.HealthOf(second), 990.0f);
}

TEST(ProjectileSystem, LifetimeCountsScaledTimeWhileFlightKeepsThePlayersPace)
{
    struct Case {
        bool Slowed;
        float Distance; // flown before expiry, roughly
    };
    // At half scale the one second of lifetime takes two real seconds, while flight still covers
    // 30 units per real second, hence 60 instead of 30 units.
    for (const Case c : {Case {false, 30.0f}, Case {true, 60.0f}}) {
        SCOPED_TRACE(c.Slowed ? "clock slow-down" : "normal speed");
        ProjectileRig rig;
        if (c.Slowed) {
            // Both settings are needed: the halved scale slows the lifetime, and the matching
            // TimeSpeed entry marks that slow-down as a clock's, which flight makes up for.
            rig.SetTimeScale(0.5f);
            rig.AddTimeSpeed(0.5f);
        }
        const Entity shot = rig.Fire(Bullet());
        float last = 0.0f;
        while (rig.Alive(shot)) {
            // The position is read before each step because it cannot be read once the projectile
            // is gone. The last value can therefore trail the end by one step of about half a
            // unit, which the tolerance allows for.
            last = rig.World().GetPool<EcsTransform>().Get(shot).Position.z;
            rig.Step();
        }
        EXPECT_NEAR(last, c.Distance, 1.0f);
    }
}

TEST(ProjectileSystem, ExplosionsAtHitsAndExpiryOnlyWithARange)
{
    struct Case {
        float Range;
        bool WithTarget;
        std::size_t Explosions;
    };
    // A range of 0 leaves no request whether the projectile hits or expires, and a positive range
    // leaves exactly one in both cases.
    const Case cases[] = {{0.0f, true, 0}, {0.0f, false, 0}, {2.0f, true, 1}, {2.0f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.Range << (c.WithTarget ? " hit" : " expiry"));
        ProjectileRig rig;
        if (c.WithTarget)
            rig.AddTarget({0.0f, 0.0f, 0.3f});
        Projectile p = Bullet();
        p.Explosion.Range = c.Range;
        p.Explosion.Damage = {1.0f, 2.0f};
        rig.FlyOut(rig.Fire(p));
        // The count relies on nothing in this rig consuming explosion requests during the flight.
        EXPECT_EQ(rig.Count<Explosion>(), c.Explosions);
        if (c.Explosions == 1) {
            auto& explosions = rig.World().GetFilter(Engine::Ecs::Inc<Explosion> {});
            const auto& pose = rig.World().GetPool<EcsTransform>().Get(explosions.First());
            EXPECT_GT(pose.Position.z, 0.0f) << "centred where the projectile ended its step";
            EXPECT_FLOAT_EQ(rig.World().GetPool<Explosion>().Get(explosions.First()).Range, c.Range);
        }
    }
}

TEST(ProjectileSystem, AnUnhitProjectileFliesItsRangeAndGoes)
{
    ProjectileRig rig;
    Projectile p = Bullet();
    p.MaxDurationRange = {0.9f, 1.1f};
    const Entity shot = rig.Fire(p);
    float last = 0.0f;
    while (rig.Alive(shot)) {
        last = rig.World().GetPool<EcsTransform>().Get(shot).Position.z;
        rig.Step();
    }
    // Speed 30 over a lifetime of 0.9 to 1.1 s gives 27 to 33 units. The extra 0.5 is one step of
    // flight.
    EXPECT_GE(last, 27.0f - 0.5f);
    EXPECT_LE(last, 33.0f + 0.5f);
}

} // namespace
