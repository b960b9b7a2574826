/*
 * Follows the player through a run: starting values, first heal, mounting and changing weapons,
 * death, revival, shield pulses and upgrades. Most tests build a GameSceneRig and step it past its
 * opening frames, because the weapon is not mounted before the second one. They then write to a
 * component or call the controller or the weapon mount, and read the outcome at once or after a
 * further step. The pose and shield formulas are also checked on their own, without a scene.
 */
#include "support/GameSceneRig.h"

#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Math.h"
#include "engine/scene/Rigidbody.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/ItemComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/player/PlayerHealthSystems.h"
#include "game/player/PlayerWeapon.h"
#include "game/core/GameWeapons.h"

#include <gtest/gtest.h>

namespace {

using namespace VostremarTest;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;
using Zelvorin::EcsTransform;

TEST(PlayerProvider, StartingCharacteristics)
{
    struct Case {
        int HealthLevel;
        float Health;
    };
    // Each health level adds 25 points to the base of 100, so level 4 gives 100 + 4 x 25 = 200.
    for (const Case c : {Case {0, 100.0f}, Case {4, 200.0f}}) {
        SCOPED_TRACE(testing::Message() << "health level " << c.HealthLevel);
        GameSceneRig rig;
        // Has to be set before the first step, which fills both Current and Max from it. A level
        // gained later raises Max alone.
        rig.Find<GameUpgrades>()->HealthUpgrade->SessionLevel = c.HealthLevel;
        rig.Step();
        EXPECT_FLOAT_EQ(rig.Get<Health>().Current, c.Health);
        EXPECT_FLOAT_EQ(rig.Get<Health>().Max, c.Health);
        EXPECT_FLOAT_EQ(rig.Get<Speed>().MovementTarget, 4.0f);
        EXPECT_FLOAT_EQ(rig.Get<Speed>().Rotation, 720.0f);
        EXPECT_FLOAT_EQ(rig.Get<Magnet>().Distance, 2.0f);
        EXPECT_EQ(rig.Get<Experience>().Level, 0);
        EXPECT_FLOAT_EQ(rig.Get<Experience>().Current, 0.0f);
        EXPECT_FLOAT_EQ(rig.Get<Experience>().Max, 100.0f);
        EXPECT_EQ(rig.Get<Money>().Value, 0);
        EXPECT_FLOAT_EQ(rig.Get<Shadow>().Size, 1.5f);
        EXPECT_TRUE(rig.World().GetPool<Zelvorin::IgnoreTransformSync>().Has(rig.Player())) << "mirrored through its body";
        EXPECT_FALSE(rig.Get<Visual>().Renderers.empty());
    }
}

TEST(PlayerController, TheFirstFrameEndsWithAFullHealForTheCollector)
{
    GameSceneRig rig;
    rig.Step();
    // The heal is an item in the world, not a direct change of health. The filter asks for the
    // components of something that can be collected and drawn in, and 1000 points are far more
    // than the starting maximum of 100.
    auto& heals = rig.World().GetFilter(Engine::Ecs::Inc<Heal, Collectable, Magnetizable, EcsTransform> {});
    ASSERT_EQ(heals.Count(), 1u);
    EXPECT_FLOAT_EQ(rig.World().GetPool<Heal>().Get(heals.First()).Value, 1000.0f);
    EXPECT_EQ(rig.World().GetPool<EcsTransform>().Get(heals.First()).Position, rig.Controller->GetTransform().Position());
}

TEST(PlayerWeaponInitializer, MountsTheStartWeaponOnTheSecondFrame)
{
    for (const int startId : {-1, 3}) {
        SCOPED_TRACE(testing::Message() << "start weapon id " << startId);
        GameSceneRig rig;
        // Set before the first step so that the initializer finds it. A negative id means that no
        // weapon was chosen and gives the SMG, while 3 is used as an index into AllWeapons.
        rig.Find<GameData>()->StartWeaponId = startId;
        auto* weapons = rig.Find<GameWeapons>();
        BaseWeapon* expected = startId < 0 ? static_cast<BaseWeapon*>(weapons->SmgWeapon) : weapons->AllWeapons[3];
        auto* mount = rig.Find<PlayerWeapon>();
        rig.Step();
        EXPECT_EQ(mount->Current, nullptr);
        rig.Step();
        ASSERT_EQ(mount->Current, expected);
        EXPECT_EQ(expected->SessionLevel, 2) << "selected once by the initializer and once by the mount";
        const Shooter& shooter = rig.Get<Shooter>();
        EXPECT_TRUE(shooter.HasWeapon);
        // The shooter keeps the packed entity of the mounted copy, not of the weapon's data
        // object. It has to be the one the copy's InjectEntity received, or the weapon systems
        // would work on another entity.
        EXPECT_EQ(shooter.WeaponEntity, mount->CurrentWeaponVisual().Get()->GetComponent<Zelvorin::InjectEntity>()->Entity);
        rig.Step();
        EXPECT_EQ(mount->CurrentWeaponVisual().Get()->GetTransform().LocalScale(), glm::vec3(1.0f));
        Entity weaponEntity = Engine::Ecs::NullEntity;
        // A packed entity must be unpacked before use, and unpacking fails once the entity is
        // gone. The pick-up test below relies on that failure.
        ASSERT_TRUE(rig.World().Unpack(shooter.WeaponEntity, weaponEntity));
        EXPECT_EQ(rig.World().GetPool<Weapon>().Get(weaponEntity).Data, expected) << "the copy's provider filled it";
    }
}

TEST(PlayerWeapon, PickingUpTheMountedWeaponOnlyLevelsIt)
{
    GameSceneRig rig;
    rig.Step(3);
    auto* mount = rig.Find<PlayerWeapon>();
    BaseWeapon* weapon = mount->Current;
    ASSERT_NE(weapon, nullptr);
    // Starts one below the cap: the first pick-up raises the level from 4 to 5 and the next two
    // leave it there.
    weapon->SessionLevel = 4;
    // Both handles are taken before the pick-ups. As long as they match afterwards, the weapon was
    // levelled in place and not mounted a second time.
    const auto copy = mount->CurrentWeaponVisual();
    const auto entity = rig.Get<Shooter>().WeaponEntity;
    for (int pickUp = 0; pickUp < 3; ++pickUp) {
        mount->Select(*weapon);
        rig.Step();
        EXPECT_EQ(weapon->SessionLevel, 5);
        EXPECT_EQ(mount->CurrentWeaponVisual(), copy);
        EXPECT_TRUE(copy.IsAlive());
        EXPECT_EQ(rig.Get<Shooter>().WeaponEntity, entity);
    }
    // This has to be another weapon than the mounted one, or the pick-up would merely level it and
    // the old copy would stay alive.
    BaseWeapon* other = rig.Find<GameWeapons>()->AllWeapons[0];
    mount->Select(*other);
    rig.Step();
    EXPECT_FALSE(copy.IsAlive()) << "a new weapon replaces the old copy";
    Entity old = Engine::Ecs::NullEntity;
    EXPECT_FALSE(rig.World().Unpack(entity, old)) << "and its entity";
}

TEST(PlayerController, InstantDeathEndsTheRunAtOnce)
{
    GameSceneRig rig;
    rig.Step(3);
    // Health, Dead and Lose are read without a step in between, so the call itself must write
    // them. Time equals Duration from the start, which leaves nothing of the dying time to wait
    // for.
    rig.Controller->InstantDeath();
    EXPECT_LE(rig.Get<Health>().Current, 0.0f);
    EXPECT_FLOAT_EQ(rig.Get<Dead>().Time, 0.1f);
    EXPECT_FLOAT_EQ(rig.Get<Dead>().Duration, 0.1f);
    EXPECT_TRUE(rig.Find<GameSession>()->OneMoreAttempt) << "no offer is made";
    auto& loses = rig.World().GetFilter(Engine::Ecs::Inc<Lose> {});
    ASSERT_EQ(loses.Count(), 1u);
    EXPECT_TRUE(rig.World().GetPool<Lose>().Get(loses.First()).Instant);
    rig.Step();
    // The next frame already shows the final pose, on its back and sunk by 0.9, the same one that
    // PoseAt gives from two seconds on.
    const auto& root = rig.Get<Player>().PlayerVisualRoot.Get()->GetTransform();
    EXPECT_NEAR(Engine::Math::Angle(root.LocalRotation(), Engine::Math::Euler(-90.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(root.LocalPosition().y, -0.9f, 1e-5f);
}

TEST(PlayerController, RestartRevivesAndBlastsTheNeighbourhood)
{
    GameSceneRig rig;
    rig.Step(3);
    // An enemy 4 units away.
    Engine::SceneObject& target = rig.Runtime.GetScene().CreateObject("Enemy");
    target.GetTransform().SetPosition(rig.Controller->GetTransform().Position() + glm::vec3(4.0f, 0.0f, 0.0f));
    auto& body = target.AddComponent<Engine::Rigidbody>();
    target.AddComponent<Engine::Collider>().Layer = 10;
    auto& inject = target.AddComponent<Zelvorin::InjectEntity>();
    // The components are added before Birth, and the entity is read from InjectEntity only
    // afterwards. The combat components below then go onto that entity.
    rig.Runtime.GetScene().Birth(target);
    Entity enemy = Engine::Ecs::NullEntity;
    ASSERT_TRUE(rig.World().Unpack(inject.Entity, enemy));
    rig.World().GetPool<Enemy>().Replace(enemy, {});
    // Far more health than the two blasts can take, so the enemy survives and the loss can be
    // measured.
    rig.World().GetPool<Health>().Replace(enemy, {5000.0f, 5000.0f});
    rig.World().GetPool<Zelvorin::RigidbodyRef>().Replace(enemy, {{target.Handle(), &body}});

    rig.Controller->InstantDeath();
    rig.Step();
    // Collider and object are switched off by hand so that the checks below can prove that Restart
    // switches both on again.
    rig.Controller->PlayerCollider->SetColliderEnabled(false);
    rig.Controller->Object().SetActive(false);
    rig.Controller->Restart();
    // As with InstantDeath, the result is there before any step: full health, no Dead component
    // and the model upright at its origin.
    EXPECT_FLOAT_EQ(rig.Get<Health>().Current, rig.Get<Health>().Max);
    EXPECT_FALSE(rig.World().GetPool<Dead>().Has(rig.Player()));
    EXPECT_TRUE(rig.Controller->Object().ActiveSelf());
    EXPECT_TRUE(rig.Controller->PlayerCollider->IsColliderEnabled());
    const auto& root = rig.Get<Player>().PlayerVisualRoot.Get()->GetTransform();
    EXPECT_EQ(root.LocalPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(Engine::Math::Angle(root.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    // The two explosions are still waiting in the pool here. They do their damage in the next
    // step, so the enemy's health is read after it, and the bounds hold for both blasts together.
    EXPECT_EQ(rig.World().GetPool<Explosion>().Count(), 2u);
    rig.Step();
    const float taken = 5000.0f - rig.World().GetPool<Health>().Get(enemy).Current;
    EXPECT_GE(taken, 550.0f);
    EXPECT_LE(taken, 1100.0f);
}

TEST(PlayerDeathSystem, ZeroHealthIsDeathAndTheModelFallsThenSinks)
{
    struct Pose {
        float Time, Tilt, Height;
    };
    // At 0.25 s the model is halfway over and lifted by 0.05. By 1.5 s it lies flat and is
    // sinking, and from 2 s on it rests at -0.9 until the end of the four seconds.
    for (const Pose p : {Pose {0.0f, 0.0f, 0.0f}, Pose {0.25f, -45.0f, 0.05f}, Pose {1.5f, -90.0f, -0.4f},
                         Pose {2.0f, -90.0f, -0.9f}, Pose {3.9f, -90.0f, -0.9f}}) {
        const auto pose = PlayerDeathSystem::PoseAt(p.Time, 4.0f);
        EXPECT_NEAR(pose.TiltDegrees, p.Tilt, 1e-4f) << "at " << p.Time;
        EXPECT_NEAR(pose.Height, p.Height, 1e-5f) << "at " << p.Time;
    }
    // The smallest remainder still counts as alive. Death comes from the health value alone, since
    // no damage request is made here.
    for (const float health : {0.0001f, 0.0f}) {
        GameSceneRig rig;
        rig.Step(2);
        rig.Get<Health>().Current = health;
        rig.Step();
        EXPECT_EQ(rig.World().GetPool<Dead>().Has(rig.Player()), health == 0.0f) << "health " << health;
    }
}

TEST(ShieldSystem, PulseFormulas)
{
    struct Case {
        int Global, Session, MaxGlobal;
        float Interval, ExtraRange, DamageFactor;
    };
    // The interval is the 2 s cooldown less 0.01 s for every level, global and session: 5 + 2
    // levels give 1.93. A session level adds 0.5 to the range and 0.1 to the damage factor, and
    // twice that when the global level is at its maximum, so the second row gets 2 x 0.5 x 2 = 2.0
    // and 1 + 2 x 0.1 x 2 = 1.4. Global levels without session levels add neither. The last row
    // has a maximum of zero, which must still give plain numbers.
    const Case cases[] = {
        {0, 3, 5, 1.97f, 1.5f, 1.3f},
        {5, 2, 5, 1.93f, 2.0f, 1.4f},
        {5, 0, 5, 1.95f, 0.0f, 1.0f},
        {3, 0, 0, 1.97f, 0.0f, 1.0f},
    };
    Shield shield;
    shield.Size = 3.0f;
    shield.DamageRange = {10.0f, 20.0f};
    shield.AttackCooldownMax = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "G " << c.Global << " S " << c.Session << " M " << c.MaxGlobal);
        EXPECT_NEAR(ShieldSystem::Interval(shield, c.Global, c.Session), c.Interval, 1e-5f);
        const Explosion pulse = ShieldSystem::Pulse(shield, c.Global, c.Session, c.MaxGlobal);
        EXPECT_NEAR(pulse.Range, 3.0f + c.ExtraRange, 1e-5f);
        EXPECT_NEAR(pulse.Damage.x, 10.0f * c.DamageFactor, 1e-4f);
        EXPECT_NEAR(pulse.Damage.y, 20.0f * c.DamageFactor, 1e-4f);
        EXPECT_FLOAT_EQ(pulse.Impulse, 0.0f);
        EXPECT_FALSE(pulse.Visible);
    }
}

TEST(ShieldSystem, PulsesOnScaledTimeUntilThePlayerDies)
{
    GameSceneRig rig;
    rig.Step(2);
    Shield& shield = rig.Get<Shield>();
    // The first pulse is due after 0.5 s and the next a second later. The 150 frames below are 2.5
    // s.
    shield.AttackCooldownCurrent = 0.5f;
    shield.AttackCooldownMax = 1.0f;
    int pulses = 0;
    // A frame takes about 0.017 off the cooldown, so it is above 0.995 only in the frame that
    // reset it to 1. No pulse is counted twice.
    for (int frame = 0; frame < 150; ++frame) {
        rig.Step();
        // The explosion system consumes the pulse later in the frame; the cooldown shows it.
        if (rig.Get<Shield>().AttackCooldownCurrent > 0.995f)
            ++pulses;
    }
    EXPECT_EQ(pulses, 2) << "at 0.5 s and 1.5 s";
    rig.World().GetPool<Dead>().Replace(rig.Player(), {0.0f, 4.0f, false});
    const float cooldown = rig.Get<Shield>().AttackCooldownCurrent;
    rig.Step(120);
    EXPECT_FLOAT_EQ(rig.Get<Shield>().AttackCooldownCurrent, cooldown) << "a dead player's shield stops";
}

TEST(UpdatePlayerCharacteristicsSystem, AHealthLevelRaisesTheMaximumOnly)
{
    GameSceneRig rig;
    rig.Step(2);
    auto* upgrades = rig.Find<GameUpgrades>();
    rig.Get<Health>().Current = 60.0f;
    // One health level adds 25 to the maximum and heals nothing. Two speed levels add 0.25 each to
    // the base of 4, and three magnet levels add 1 each, kept apart from the base distance in
    // AdditionalDistance.
    upgrades->HealthUpgrade->SessionLevel += 1;
    upgrades->SpeedUpgrade->SessionLevel += 2;
    upgrades->MagnetUpgrade->SessionLevel += 3;
    rig.Step();
    EXPECT_FLOAT_EQ(rig.Get<Health>().Max, 125.0f);
    EXPECT_FLOAT_EQ(rig.Get<Health>().Current, 60.0f);
    EXPECT_FLOAT_EQ(rig.Get<Speed>().MovementTarget, 4.5f);
    EXPECT_FLOAT_EQ(rig.Get<Magnet>().AdditionalDistance, 3.0f);
}

TEST(PlayerScene, AHeldTriggerFiresTheStartWeaponThroughTheRun)
{
    GameSceneRig rig;
    Engine::ScriptedInputSource script;
    script.MoveMouse({900.0f, 200.0f});
    script.PressMouse(Engine::MouseButton::Left);
    // The script is fed in before every frame, which keeps the button held for the whole run. The
    // hook holds references to both locals, so no frame may run once the script is gone.
    rig.Runtime.BeforeFrame = [&rig, &script] { rig.Input.Update(script); };
    rig.Step(600);
    const auto* session = rig.Find<GameSession>();
    EXPECT_GT(session->Shots, 50);
    // Ten seconds of fire. A shot may release more than one projectile but never none, and some
    // must still be in flight at the end.
    EXPECT_GE(session->Projectiles, session->Shots);
    EXPECT_GT(rig.World().GetPool<Projectile>().Count(), 0u);
}

} // namespace
