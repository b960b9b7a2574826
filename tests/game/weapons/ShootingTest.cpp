/*
 * Tests firing from the held trigger to the projectiles that appear: rate of fire, pause,
 * upgrades, heading and shots without pellets. The rig links a shooter entity to a weapon entity,
 * whose record points at a catalogue weapon and a muzzle object in the scene. Each step runs
 * PlayerShootSystem and then ShootSystem, so input is copied to the weapon before the weapon
 * decides whether to fire. Tests read shot and projectile counters, the weapon record, the camera
 * shaker or the projectiles themselves.
 */
#include "support/CombatRig.h"

#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"
#include "game/core/WeaponComponents.h"
#include "game/core/BaseWeapon.h"
#include "game/weapons/ShootSystems.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace VostremarTest;
using namespace Zelvorin::Vostremar;

// A player-like shooter with one weapon entity whose muzzle is a scene object.
struct ShootingRig : CombatRig {
    SmgWeapon* Catalogue = nullptr;
    Engine::SceneObject* Muzzle = nullptr;
    Entity Shooter = Engine::Ecs::NullEntity;
    Entity WeaponEntity = Engine::Ecs::NullEntity;

    // The record is taken by value and its Data and Source are overwritten here, so a test should
    // set up the other fields before it builds the rig. Later changes go through Record().
    explicit ShootingRig(Weapon record = DefaultRecord())
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& catalogue = scene.CreateObject("Smg");
        Catalogue = &catalogue.AddComponent<SmgWeapon>();
        Muzzle = &scene.CreateObject("source");
        scene.BirthPending();
        record.Data = Catalogue;
        record.Source = Muzzle->Handle();
        WeaponEntity = World().NewEntity();
        World().GetPool<Weapon>().Replace(WeaponEntity, record);
        Shooter = World().NewEntity();
        World().GetPool<PlayerInput>().Replace(Shooter, {});
        // Inside this struct the plain name Shooter means the member entity, so the component type
        // must be written with its namespace.
        World().GetPool<Zelvorin::Vostremar::Shooter>().Replace(Shooter, {true, World().Pack(WeaponEntity)});
        // The order matters: a trigger pressed before a step leads to a shot within that same
        // step, which the frame numbers in the tests depend on.
        Start<PlayerShootSystem, ShootSystem>();
    }
    static Weapon DefaultRecord()
    {
        Weapon record;
        record.MaxCooldown = 0.11f;
        record.ProjectileCountPerShot = 1;
        record.Scatter = 0.0f;
        record.ShakingStrength = 0.125f;
        record.Projectile.Damage = {13.0f, 27.0f};
        record.Projectile.Speed = 30.0f;
        return record;
    }
    void HoldTrigger(bool held) { World().GetPool<PlayerInput>().Get(Shooter).Fire = held; }
    Weapon& Record() { return World().GetPool<Weapon>().Get(WeaponEntity); }
    // Returns copies, so a test can keep them after the pool changes.
    std::vector<Projectile> Projectiles()
    {
        std::vector<Projectile> out;
        auto& pool = World().GetPool<Projectile>();
        for (Entity e : World().GetFilter(Engine::Ecs::Inc<Projectile> {}).Each())
            out.push_back(pool.Get(e));
        return out;
    }
};

TEST(ShootSystem, HeldTriggerAtSixtyFramesFiresEverySeventhFrame)
{
    ShootingRig rig;
    rig.HoldTrigger(true);
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 22; ++frame) {
        const int before = rig.Session->Shots;
        rig.Step();
        if (rig.Session->Shots > before)
            shotFrames.push_back(frame);
    }
    // A cooldown of 0.11 s is 6.6 frames at 60 per second, so the weapon is ready on the seventh
    // frame after a shot. The leftover 0.4 of a frame is not carried over; if it were, the fourth
    // shot would come at frame 21 instead of 22.
    EXPECT_EQ(shotFrames, (std::vector<int> {1, 8, 15, 22}));
    EXPECT_EQ(rig.Session->Projectiles, 4);
}

TEST(ShootSystem, SlowdownByAClockDoesNotSlowTheRateOfFire)
{
    ShootingRig rig;
    rig.SetTimeScale(0.5f);
    rig.AddTimeSpeed(0.5f);
    rig.HoldTrigger(true);
    for (int frame = 0; frame < 22; ++frame)
        rig.Step();
    // Four shots in 22 frames is the same as at normal speed. If the cooldown ran at half speed it
    // would last 14 frames, and only the shots at frames 1 and 15 would fit.
    EXPECT_EQ(rig.Session->Shots, 4);
}

TEST(ShootSystem, NothingFiresWhilePaused)
{
    ShootingRig rig;
    // Starts with a cooldown that ten running frames, about 0.17 s, would use up. That way the
    // test shows that time stands still, not merely that a cooldown blocks the shot.
    rig.Record().Cooldown = 0.05f;
    rig.SetTimeScale(0.0f);
    rig.HoldTrigger(true);
    for (int frame = 0; frame < 10; ++frame)
        rig.Step();
    EXPECT_EQ(rig.Session->Shots, 0);
    EXPECT_FLOAT_EQ(rig.Record().Cooldown, 0.05f) << "a frozen clock counts nothing down";
    EXPECT_FLOAT_EQ(rig.Shaker->TargetStrength(), 0.0f);
}

TEST(ShootSystem, ReleasedTriggerStopsFireButTheCooldownRunsOn)
{
    ShootingRig rig;
    rig.HoldTrigger(true);
    rig.Step();
    rig.HoldTrigger(false);
    for (int frame = 0; frame < 10; ++frame)
        rig.Step();
    EXPECT_EQ(rig.Session->Shots, 1);
    // Ten frames exceed the 0.11 s, so the countdown must stop at 0 and not run on into negative
    // values.
    EXPECT_FLOAT_EQ(rig.Record().Cooldown, 0.0f);
    rig.HoldTrigger(true);
    rig.Step();
    EXPECT_EQ(rig.Session->Shots, 2) << "a rested weapon fires at once";
}

TEST(ShootSystem, UpgradesAndWeaponLevelScaleEachProjectile)
{
    struct Case {
        int Damage, Size, Speed, WeaponLevel;
        glm::vec2 ExpectedDamage;
        float ExpectedSize, ExpectedSpeed, ExpectedRange, ExpectedVisual;
    };
    // Bonuses are added together before they multiply the base value. In the second row five
    // damage levels and two weapon levels, at 0.2 each, make 1 + 1.0 + 0.4 = 2.4, so 13 becomes
    // 31.2. In the third row speed gains 0.25 for the weapon level and 4 * 0.25 for the upgrade:
    // 30 * 2.25 = 67.5. Explosion range there is 2 * (1 + 0.3 + 0.1) = 2.8. The visual size
    // follows the size upgrade alone: the second row's weapon levels leave it at 1.
    const Case cases[] = {
        {0, 0, 0, 0, {13.0f, 27.0f}, 1200.0f, 30.0f, 2.0f, 1.0f},
        {5, 0, 0, 2, {31.2f, 64.8f}, 1200.0f, 45.0f, 2.4f, 1.0f},
        {0, 2, 4, 1, {15.6f, 32.4f}, 3200.0f, 67.5f, 2.8f, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.Damage << " Z " << c.Size << " V " << c.Speed << " W " << c.WeaponLevel);
        Weapon record = ShootingRig::DefaultRecord();
        record.Projectile.Size = 1000.0f;
        record.Projectile.Explosion.Range = 2.0f;
        record.Projectile.Visual.StartSize = glm::vec3(1.0f);
        ShootingRig rig(record);
        rig.Upgrades->DamageUpgrade->SessionLevel = c.Damage;
        rig.Upgrades->ProjectileSizeUpgrade->SessionLevel = c.Size;
        rig.Upgrades->ProjectileSpeedUpgrade->SessionLevel = c.Speed;
        // The level is set on the catalogue weapon, not on the entity's record; the two are linked
        // through the record's Data pointer.
        rig.Catalogue->SessionLevel = c.WeaponLevel;
        rig.HoldTrigger(true);
        rig.Step();
        const auto shots = rig.Projectiles();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_NEAR(shots[0].Damage.x, c.ExpectedDamage.x, 1e-4f);
        EXPECT_NEAR(shots[0].Damage.y, c.ExpectedDamage.y, 1e-4f);
        EXPECT_NEAR(shots[0].Size, c.ExpectedSize, 1e-2f);
        EXPECT_NEAR(shots[0].Speed, c.ExpectedSpeed, 1e-4f);
        EXPECT_NEAR(shots[0].Explosion.Range, c.ExpectedRange, 1e-5f);
        EXPECT_NEAR(shots[0].Visual.StartSize.x, c.ExpectedVisual, 1e-5f);
    }
}

TEST(ShootSystem, PelletsWithoutScatterFlyLevelAlongTheMuzzleHeading)
{
    Weapon record = ShootingRig::DefaultRecord();
    record.ProjectileCountPerShot = 5;
    ShootingRig rig(record);
    rig.Muzzle->GetTransform().SetPosition({1.0f, 1.0f, 2.0f});
    rig.Muzzle->GetTransform().SetRotation(Engine::Math::Euler(25.0f, 40.0f, 0.0f)); // pitched down
    rig.HoldTrigger(true);
    rig.Step();
    auto& poses = rig.World().GetPool<Zelvorin::EcsTransform>();
    int count = 0;
    // Projectiles() returns only the Projectile components, so this loop visits the entities to
    // reach their transforms as well.
    for (Entity e : rig.World().GetFilter(Engine::Ecs::Inc<Projectile> {}).Each()) {
        const auto& pose = poses.Get(e);
        const glm::vec3 forward = Engine::Math::Forward(pose.Rotation);
        const glm::vec3 expected = Engine::Math::Forward(Engine::Math::Yaw(40.0f));
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "the pitch is dropped";
        EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-5f);
        EXPECT_EQ(pose.Position, glm::vec3(1.0f, 1.0f, 2.0f));
        ++count;
    }
    EXPECT_EQ(count, 5);
}

TEST(ShootSystem, AShotOfNoPelletsStillCountsAndShakes)
{
    Weapon record = ShootingRig::DefaultRecord();
    record.ProjectileCountPerShot = 0;
    ShootingRig rig(record);
    rig.HoldTrigger(true);
    rig.Step();
    EXPECT_EQ(rig.Session->Shots, 1);
    EXPECT_EQ(rig.Session->Projectiles, 0);
    EXPECT_EQ(rig.Count<Projectile>(), 0u);
    // Shake comes from the shot itself, at the record's strength of 0.125, and does not depend on
    // a projectile being created.
    EXPECT_FLOAT_EQ(rig.Shaker->TargetStrength(), 0.125f);
}

TEST(ShootSystem, AShooterWithoutAWeaponEndsThePass)
{
    ShootingRig rig;
    // Shooters in filter order: an unarmed one, then an armed one holding the trigger.
    auto& world = rig.World();
    // Removes the rig's own shooter so that the two created below are the only ones, with the
    // unarmed one first.
    world.DelEntity(rig.Shooter);
    const Entity unarmed = world.NewEntity();
    world.GetPool<Shooter>().Replace(unarmed, {false, {}});
    const Entity armed = world.NewEntity();
    world.GetPool<PlayerInput>().Replace(armed, {{}, {}, true});
    world.GetPool<Shooter>().Replace(armed, {true, world.Pack(rig.WeaponEntity)});
    rig.Step();
    EXPECT_TRUE(rig.Record().Fire) << "the trigger is copied";
    // The weapon is ready and its trigger is held, so the only thing that stops it is the unarmed
    // shooter, which ends the pass for those after it.
    EXPECT_EQ(rig.Session->Shots, 0) << "the unarmed shooter came first";
}

} // namespace
