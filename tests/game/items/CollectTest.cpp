/*
 * Drives the item systems and checks what reaches the player, the session record and the world
 * when an item is picked up or pulled. A test starts CollectSystem or MagnetSystem on an ItemRig,
 * adds items as entities, steps the rig and reads the pools. Effects on components are there after
 * one step, while an item's scene object is gone only after a further one, since destruction is
 * carried out by the runtime's frame, which runs before the systems. Upgrade levels have to be set
 * after Start, because starting loads them from the profile.
 */
#include "support/ItemRig.h"

#include "engine/scene/Scene.h"
#include "foundation/Localization/Localization.h"
#include "game/core/CombatComponents.h"
#include "game/core/RequestComponents.h"
#include "game/items/CollectSystem.h"
#include "game/items/MagnetSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace ItemTests;

TEST(CollectSystem, ReachIsStrictAlongEachAxis)
{
    struct Case {
        glm::vec3 Offset;
        bool Collected;
    };
    // The collector's reach is 1, and an offset of exactly 1 is still outside. The offset (0.8, 0,
    // 0.8) is below 1 on each axis but about 1.13 long, so it is left lying: the axes count
    // together, not one by one.
    const Case cases[] = {{{1.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, -1.0f}, false}, {{0.999f, 0.0f, 0.0f}, true},
                          {{0.0f, 0.999f, 0.0f}, true},  {{0.8f, 0.0f, 0.8f}, false},  {{0.0f, 0.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        // The game world is shared through static access and destroyed with the rig, so a rig per
        // case keeps items and totals of one case out of the next.
        ItemRig rig;
        rig.Start<CollectSystem>();
        // Standing away from the origin shows that the offset between item and player decides, not
        // the item's own position.
        const Entity player = rig.AddPlayer({5.0f, 0.0f, 5.0f});
        const Entity gem = rig.AddItem(glm::vec3(5.0f, 0.0f, 5.0f) + c.Offset, ExperienceItem {10, 0.0f});
        rig.Step();
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset.x << ", " << c.Offset.y << ", " << c.Offset.z);
        EXPECT_EQ(rig.World().IsEntityAlive(gem), !c.Collected);
        EXPECT_FLOAT_EQ(rig.World().GetPool<Experience>().Get(player).Current, c.Collected ? 10.0f : 0.0f);
    }
}

TEST(CollectSystem, UpgradesScaleExperienceAsFloatAndMoneyTruncated)
{
    struct Case {
        int ExperienceLevel;
        int GreedLevel;
        float Experience;
        int Money;
    };
    // Each level adds a quarter of the base amount. Experience level 3 gives 10 x 1.75 = 17.5,
    // while greed level 1 gives 10 x 1.25 = 12.5, which is cut to 12 because money is whole.
    const Case cases[] = {{0, 0, 10.0f, 10}, {3, 1, 17.5f, 12}, {1, 2, 12.5f, 15}, {2, 3, 15.0f, 17}};
    for (const Case& c : cases) {
        ItemRig rig;
        rig.Start<CollectSystem>(); // loads the permanent levels from the profile first
        // One upgrade is raised through its permanent level and the other through its session
        // level, so both kinds are seen to affect the amounts.
        rig.Upgrades->ExperienceUpgrade->GlobalLevel = c.ExperienceLevel;
        rig.Upgrades->GreedUpgrade->SessionLevel = c.GreedLevel;
        const Entity player = rig.AddPlayer();
        rig.AddItem(glm::vec3(0.0f), ExperienceItem {10, 0.0f});
        rig.AddItem(glm::vec3(0.0f), MoneyItem {10, 0.0f});
        rig.Step();
        SCOPED_TRACE(testing::Message() << "experience level " << c.ExperienceLevel << ", greed " << c.GreedLevel);
        EXPECT_FLOAT_EQ(rig.World().GetPool<Experience>().Get(player).Current, c.Experience);
        EXPECT_EQ(rig.World().GetPool<Money>().Get(player).Value, c.Money);
        // The session record takes the scaled amounts, the same as the player receives, not the
        // base value of 10.
        EXPECT_FLOAT_EQ(rig.Session->CollectedExperience, c.Experience);
        EXPECT_EQ(rig.Session->CollectedMoney, c.Money);
    }
}

TEST(CollectSystem, HealStopsAtMaximumAndCountsTheMedKit)
{
    ItemRig rig;
    rig.Start<CollectSystem>();
    const Entity player = rig.AddPlayer(glm::vec3(0.0f), 80.0f, 100.0f);
    // 80 + 50 would be 130, so this kit meets the cap of 100. The second one, from 20 to 70, is
    // applied in full.
    rig.AddItem(glm::vec3(0.2f, 0.0f, 0.0f), Heal {50.0f});
    rig.Step();
    EXPECT_FLOAT_EQ(rig.World().GetPool<Health>().Get(player).Current, 100.0f);
    EXPECT_EQ(rig.Session->CollectedMedKits, 1);

    rig.World().GetPool<Health>().Get(player).Current = 20.0f;
    rig.AddItem(glm::vec3(0.0f), Heal {50.0f});
    rig.Step();
    EXPECT_FLOAT_EQ(rig.World().GetPool<Health>().Get(player).Current, 70.0f);
    EXPECT_EQ(rig.Session->CollectedMedKits, 2);
}

TEST(CollectSystem, MagnetDynamiteAndClockMakeTheirEntities)
{
    ItemRig rig;
    rig.Start<CollectSystem>();
    // All three items lie where the player stands, away from the origin, so one step collects them
    // and the position copied to the magnet can be told from a default one.
    const Entity player = rig.AddPlayer({3.0f, 0.0f, 4.0f});
    rig.AddItem(glm::vec3(3.0f, 0.0f, 4.0f), MagnetItem {});
    rig.AddItem(glm::vec3(3.0f, 0.0f, 4.0f), DynamiteItem {});
    rig.AddItem(glm::vec3(3.0f, 0.0f, 4.0f), ClockItem {});
    rig.Step();
    auto& world = rig.World();

    // LifeTime is counted rather than Magnet because the player carries a Magnet of its own. For
    // the same reason the filter below asks for Follow and LifeTime, which the player doesn't
    // have.
    ASSERT_EQ(rig.Count<LifeTime>(), 1u);
    for (Entity magnet : world.GetFilter(Engine::Ecs::Inc<Magnet, Follow, LifeTime, EcsTransform> {}).Each()) {
        EXPECT_TRUE(world.GetPool<Magnet>().Get(magnet).Global);
        EXPECT_EQ(world.GetPool<Follow>().Get(magnet).Target, world.Pack(player));
        // With speed 0 the magnet sits on the player at every step instead of trailing behind, and
        // it is global, so its reach doesn't matter while its one second lasts.
        EXPECT_FLOAT_EQ(world.GetPool<Follow>().Get(magnet).Speed, 0.0f);
        EXPECT_FLOAT_EQ(world.GetPool<LifeTime>().Get(magnet).Duration, 1.0f);
        EXPECT_EQ(world.GetPool<EcsTransform>().Get(magnet).Position, glm::vec3(3.0f, 0.0f, 4.0f));
    }
    ASSERT_EQ(rig.Count<Explosion>(), 1u);
    for (Entity blast : world.GetFilter(Engine::Ecs::Inc<Explosion, EcsTransform> {}).Each()) {
        const Explosion& explosion = world.GetPool<Explosion>().Get(blast);
        EXPECT_FLOAT_EQ(explosion.Range, 30.0f);
        EXPECT_FLOAT_EQ(explosion.Impulse, 10.0f);
        EXPECT_EQ(explosion.Damage, glm::vec2(200.0f, 500.0f));
        EXPECT_FLOAT_EQ(explosion.Shaking, 0.125f);
        EXPECT_TRUE(explosion.Visible);
        EXPECT_EQ(explosion.ExplosionSound, nullptr);
    }
    ASSERT_EQ(rig.Count<TimeSpeed>(), 1u);
    for (Entity clock : world.GetFilter(Engine::Ecs::Inc<TimeSpeed> {}).Each()) {
        EXPECT_FLOAT_EQ(world.GetPool<TimeSpeed>().Get(clock).Value, 0.5f);
        EXPECT_FLOAT_EQ(world.GetPool<TimeSpeed>().Get(clock).Duration, 10.0f);
        // The slowed clock applies to the whole game and has no place in the world, so its entity
        // carries no position.
        EXPECT_FALSE(world.GetPool<EcsTransform>().Has(clock));
    }
    EXPECT_EQ(rig.Count<Collectable>(), 0u);
}

// A crate of the weapon in hand reads "<title> <level_up>"; another weapon "<title> <taken>".
// Either way the weapon is levelled once here, handed to the mount and its model goes.
TEST(CollectSystem, WeaponCrateNamesTheWeaponAndWhetherItWasInHand)
{
    for (bool inHand : {true, false}) {
        ItemRig rig;
        Engine::SceneObject& catalogue = rig.Runtime.GetScene().CreateObject("Weapons");
        SmgWeapon& smg = catalogue.AddComponent<SmgWeapon>();
        smg.LocalizedTitleKey = "weapon_smg_title";
        ShotgunWeapon& shotgun = catalogue.AddComponent<ShotgunWeapon>();
        rig.Runtime.GetScene().Birth(catalogue);
        rig.Start<CollectSystem>();
        const Entity player = rig.AddPlayer();
        // The cast gives both branches the common type BaseWeapon&; two unrelated weapon classes
        // wouldn't form a valid conditional expression.
        rig.Hold(player, inHand ? static_cast<BaseWeapon&>(smg) : shotgun);
        Engine::SceneObject& model = rig.Runtime.GetScene().CreateObject("CrateModel");
        rig.Runtime.GetScene().Birth(model);
        WeaponItem crate;
        crate.Weapon = &smg;
        // The handle is kept apart from the model reference, which must not be used after the
        // crate's model is destroyed.
        const Engine::ObjectHandle modelHandle = model.Handle();
        crate.SceneObject = modelHandle;
        const Entity item = rig.AddItem(glm::vec3(0.0f), crate);
        // The crate gets a heal far above the maximum, and the player is set to 1 below, so full
        // health at the end shows both that the heal ran and that it was capped.
        rig.World().GetPool<Heal>().Replace(item, Heal {500.0f});
        rig.World().GetPool<Health>().Get(player).Current = 1.0f;
        rig.Step();
        // The second step lets the runtime destroy the model. It also shows that nothing is
        // repeated: there is still one message, one selection and one level.
        rig.Step();

        SCOPED_TRACE(inHand ? "weapon in hand" : "another weapon");
        ASSERT_EQ(rig.Messages().size(), 1u);
        EXPECT_EQ(rig.Messages()[0], Localization::Localize("weapon_smg_title") + " "
                                         + Localization::Localize(inHand ? "level_up" : "taken"));
        // The crate's weapon is selected in both cases, even when it is the one already held.
        EXPECT_EQ(rig.Selected(), std::vector<BaseWeapon*> {&smg});
        EXPECT_EQ(smg.SessionLevel, 1);
        EXPECT_EQ(rig.Session->CollectedWeapons, 1);
        EXPECT_EQ(rig.Session->CollectedMedKits, 1) << "crates heal as well";
        EXPECT_FLOAT_EQ(rig.World().GetPool<Health>().Get(player).Current, 100.0f);
        EXPECT_FALSE(modelHandle.IsAlive());
    }
}

TEST(CollectSystem, MissingComponentsSkipEffectsButTheItemStillGoes)
{
    ItemRig rig;
    rig.Start<CollectSystem>();
    auto& world = rig.World();
    const Entity bare = world.NewEntity(); // a collector with nothing to receive effects
    world.GetPool<EcsTransform>().Replace(bare, EcsTransform {});
    world.GetPool<Collector>().Replace(bare, Collector {1.0f});
    Engine::SceneObject& shownObject = rig.Runtime.GetScene().CreateObject("Shown");
    rig.Runtime.GetScene().Birth(shownObject);
    const Engine::ObjectHandle shown = shownObject.Handle();
    const Entity gem = rig.AddItem(glm::vec3(0.0f), ExperienceItem {10, 0.0f});
    world.GetPool<SceneObjectRef>().Replace(gem, SceneObjectRef {shown});
    WeaponItem emptyCrate; // no weapon and no Shooter on the collector
    const Entity crate = rig.AddItem(glm::vec3(0.0f), emptyCrate);
    // Both items ask for the same object to be destroyed in one step, so the second request must
    // do no harm.
    world.GetPool<SceneObjectRef>().Replace(crate, SceneObjectRef {shown}); // same object twice
    rig.Step();
    rig.Step();
    EXPECT_FALSE(world.IsEntityAlive(gem));
    EXPECT_FALSE(world.IsEntityAlive(crate));
    EXPECT_FALSE(shown.IsAlive());
    // The collector has no Experience component, so the gem is used up without being added to the
    // session total.
    EXPECT_FLOAT_EQ(rig.Session->CollectedExperience, 0.0f);
    EXPECT_TRUE(rig.Messages().empty());
}

TEST(MagnetSystem, GlobalMagnetsSkipIgnoringItemsAndResistanceShrinksLocalReach)
{
    ItemRig rig;
    rig.Start<MagnetSystem>();
    auto& world = rig.World();
    const Entity player = rig.AddPlayer(); // local reach 2
    const Entity global = world.NewEntity();
    world.GetPool<EcsTransform>().Replace(global, EcsTransform {glm::vec3(100.0f, 0.0f, 0.0f)});
    // A global magnet works with a reach of 0: it takes the item at 50 although it stands 50 away
    // from it itself.
    world.GetPool<Magnet>().Replace(global, Magnet {true, 0.0f, 0.0f});

    const Entity far = rig.AddItem(glm::vec3(50.0f, 0.0f, 0.0f), Magnetizable {false, 0.0f});
    // The first field set to true keeps an item from global magnets. The remaining items all have
    // it, so only the player's reach of 2, scaled by 1 - resistance, decides about them.
    const Entity ignoring = rig.AddItem(glm::vec3(0.5f, 0.0f, 0.0f), Magnetizable {true, 0.0f});
    const Entity resistant = rig.AddItem(glm::vec3(0.1f, 0.0f, 0.0f), Magnetizable {true, 1.0f});
    const Entity halfOut = rig.AddItem(glm::vec3(1.0f, 0.0f, 0.0f), Magnetizable {true, 0.5f});
    // The reach is again 2 x 0.5 = 1, and 0.9 lies inside it, just as the item at exactly 1
    // doesn't.
    const Entity halfIn = rig.AddItem(glm::vec3(0.9f, 0.0f, 0.0f), Magnetizable {true, 0.5f});
    rig.Step();

    auto& magnetized = world.GetPool<Magnetized>();
    EXPECT_EQ(magnetized.Get(far).Target, world.Pack(global));
    EXPECT_EQ(magnetized.Get(ignoring).Target, world.Pack(player)) << "only the local magnet takes it";
    EXPECT_FALSE(magnetized.Has(resistant)) << "resistance 1 leaves no reach";
    EXPECT_FALSE(magnetized.Has(halfOut)) << "reach 2 x 0.5 = 1, strict";
    EXPECT_TRUE(magnetized.Has(halfIn));
}

TEST(MagnetSystem, PullRunsOnRealTimeAndADeadMagnetLeavesTheItem)
{
    ItemRig rig;
    rig.Start<MagnetSystem>();
    auto& world = rig.World();
    rig.AddPlayer();
    const Entity item = rig.AddItem(glm::vec3(1.5f, 0.0f, 0.0f), Magnetizable {false, 0.0f});
    rig.Runtime.GetTime().SetTimeScale(0.5f); // a clock is running: the pull must not slow
    // On scaled time the share would be only 0.25 and the item would stand at 1.125. Both 1/32 and
    // 0.5 are exact in binary, which lets the later check compare with 0.75 exactly.
    rig.Step(1.0 / 32.0);                     // t = 16 / 32 = 0.5 of the way
    EXPECT_NEAR(world.GetPool<EcsTransform>().Get(item).Position.x, 0.75f, 1e-5f);

    const Entity magnet = world.NewEntity();
    // The magnet stands off to the side along z, so an item still pulled to its last place would
    // leave z = 0.
    world.GetPool<EcsTransform>().Replace(magnet, EcsTransform {glm::vec3(0.75f, 0.0f, 4.0f)});
    world.GetPool<Magnetized>().Replace(item, Magnetized {world.Pack(magnet)});
    world.DelEntity(magnet);
    // At 0.75 the item lies within the player's reach of 2, so that magnet has to go or it would
    // take the item over and hide what a dead target does.
    world.GetPool<Magnet>().Del(world.GetFilter(Engine::Ecs::Inc<Player> {}).First()); // no magnet reaches it now
    rig.Step(1.0 / 32.0);
    EXPECT_EQ(world.GetPool<EcsTransform>().Get(item).Position, glm::vec3(0.75f, 0.0f, 0.0f));
    EXPECT_TRUE(world.GetPool<Magnetized>().Has(item)) << "Magnetized is never removed";
}

} // namespace
