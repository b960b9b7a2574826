/*
 * Drives LevelSpawnSystem frame by frame in a small world and checks when a turn comes, what it
 * places and where. SpawnRig adds a weapon catalogue to the item rig, and the tests steer the
 * system through the LevelSpawner component, whose timer and turn count they read and overwrite
 * between frames. That component has to exist before the rig reaches for it, either through a
 * LevelManager object or placed by hand. The ItemContent tests work without the rig: one loads the
 * game scene with altered content, the other parses texts with one broken value each.
 */
#include "support/ItemRig.h"

#include "engine/scene/Scene.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/EnemyComponents.h"
#include "game/assembly/GameContent.h"
#include "game/assembly/GameScenes.h"
#include "game/items/ItemContent.h"
#include "game/items/LevelUpEffect.h"
#include "game/items/LevelManager.h"
#include "game/items/LevelSpawnSystem.h"
#include "game/core/GameWeapons.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ItemTests;

TEST(LevelSpawnSystem, TurnsCycleThroughFiveKindsAndTiersPickTheAuraColour)
{
    // Turns count from 1, so turn n is entry n - 1. Turns 6 and 7 repeat the first two kinds,
    // which shows the cycle wraps after five.
    const LevelItemKind cycle[] = {LevelItemKind::MedKit, LevelItemKind::WeaponCrate, LevelItemKind::Magnet,
                                   LevelItemKind::Dynamite, LevelItemKind::Clock, LevelItemKind::MedKit,
                                   LevelItemKind::WeaponCrate};
    for (int turn = 1; turn <= 7; ++turn)
        EXPECT_EQ(LevelSpawnSystem::KindOfTurn(turn), cycle[turn - 1]) << "turn " << turn;

    struct Case {
        int Tier;
        glm::vec4 Colour;
    };
    // Tiers 0 and 5 lie just outside the four coloured ones and must fall back to opaque white.
    const Case cases[] = {{1, {0, 1, 0, 1}},        {2, {0, 0.75f, 1, 1}}, {3, {1, 0, 1, 1}},
                          {4, {1, 0.46078432f, 0.007843138f, 1}}, {0, {1, 1, 1, 1}}, {5, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        const glm::vec4 colour = LevelSpawnSystem::TierColor(c.Tier);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(colour[channel], c.Colour[channel], 1e-6f) << "tier " << c.Tier << " channel " << channel;
    }
}

// A rig with a catalogue of three weapons (tiers 1, 2 and 4) whose models are plain objects.
struct SpawnRig : ItemRig {
    GameWeapons* Weapons = nullptr;
    SmgWeapon* Smg = nullptr;

    // The weapons become children of the root before SetUp and Birth run on it, so the whole
    // catalogue is in place when the root comes to life.
    SpawnRig()
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& root = scene.CreateObject("GameWeapons");
        Weapons = &root.AddComponent<GameWeapons>();
        Smg = &AddWeapon<SmgWeapon>(root, 1);
        AddWeapon<ShotgunWeapon>(root, 2);
        AddWeapon<RailgunWeapon>(root, 4);
        Authoring::SetUp(root);
        scene.Birth(root);
    }
    template <class W>
    W& AddWeapon(Engine::SceneObject& root, int tier)
    {
        W& weapon = Runtime.GetScene().CreateObject(Engine::Ecs::TypeName(typeid(W)), &root).template AddComponent<W>();
        weapon.Tier = tier;
        // The model is a factory that makes a bare object under the given parent, so a crate gets
        // a living scene object without any asset being loaded.
        weapon.SceneObject = {"model", [](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                                  return scene.CreateObject("CrateModel", parent);
                              }};
        return weapon;
    }
    LevelSpawner& Spawner()
    {
        // Takes the first spawner found, so a test should keep exactly one in the world.
        return World().GetPool<LevelSpawner>().Get(World().GetFilter(Engine::Ecs::Inc<LevelSpawner> {}).First());
    }
    // Forces the next turn to be `turn` and runs one frame.
    void ForceTurn(int turn)
    {
        // The system raises the count itself when a turn comes due. ForceTurn(2) stores 1, the
        // zero timer makes the turn due, and the count reads 2 after the step.
        Spawner().SpawnedItemsCount = turn - 1;
        Spawner().SpawnedTime = 0.0f;
        Step();
    }
};

TEST(LevelSpawnSystem, TheFirstTurnComesAfterOneFullTimeout)
{
    SpawnRig rig;
    Engine::SceneObject& manager = rig.Runtime.GetScene().CreateObject("LevelManager");
    manager.AddComponent<LevelManager>();
    rig.Runtime.GetScene().Birth(manager);
    // The manager object is born before the system starts. No spawner is placed by hand here, so
    // the one read below comes from that setup.
    rig.Start<LevelSpawnSystem>();
    rig.AddPlayer();
    const float first = rig.Spawner().SpawnedTime;
    EXPECT_GE(first, 15.0f);
    EXPECT_LE(first, 25.0f);
    float elapsed = 0.0f;
    // The 30 second cap lies above the longest timeout of 25, so the loop also ends if no turn
    // ever comes.
    while (rig.Spawner().SpawnedItemsCount == 0 && elapsed < 30.0f) {
        rig.Step(0.25);
        elapsed += 0.25f;
    }
    EXPECT_EQ(rig.Spawner().SpawnedItemsCount, 1);
    // Time moves in quarter seconds, so the turn may be noticed up to one step late: a timeout of
    // 17.3 is met at 17.5.
    EXPECT_NEAR(elapsed, first, 0.25f + 1e-3f);
    // The timer must have been drawn again after the turn, not left at or below zero.
    EXPECT_GE(rig.Spawner().SpawnedTime, 15.0f);
}

TEST(LevelSpawnSystem, EachKindGetsItsComponentsOnTheRingAtThePlayersHeight)
{
    SpawnRig rig;
    // The last two values are the turn count and the seconds left until the next turn.
    rig.World().GetPool<LevelSpawner>().Replace(rig.World().NewEntity(), LevelSpawner {{15, 25}, {15, 25}, 0, 20.0f});
    rig.Start<LevelSpawnSystem>();
    const glm::vec3 centre {4.0f, 1.5f, -2.0f};
    const Entity player = rig.AddPlayer(centre);
    // The held weapon matters for the crate turns, which must choose among the other two.
    rig.Hold(player, *rig.Smg);
    auto& world = rig.World();
    int placed = 0;
    for (int turn = 1; turn <= 200; ++turn) {
        const std::size_t before = rig.Count<Collectable>();
        rig.ForceTurn(turn);
        // A turn may place nothing. That is a valid outcome, so the turn is skipped here and only
        // the total is judged after the loop.
        if (rig.Count<Collectable>() == before)
            continue;
        ++placed;
        // The first collectable is this turn's item, because each earlier one was deleted at the
        // end of its own pass.
        const Entity item = world.GetFilter(Engine::Ecs::Inc<Collectable> {}).First();
        const glm::vec3 at = world.GetPool<EcsTransform>().Get(item).Position;
        // The ring is flat: distance is measured in x and z only, and the height is compared
        // separately with the player's.
        const float distance = std::hypot(at.x - centre.x, at.z - centre.z);
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        EXPECT_GE(distance, 15.0f - 1e-3f);
        EXPECT_LE(distance, 25.0f + 1e-3f);
        EXPECT_FLOAT_EQ(at.y, centre.y);
        EXPECT_FLOAT_EQ(world.GetPool<Shadow>().Get(item).Size, 1.0f);
        const Magnetizable magnetizable = world.GetPool<Magnetizable>().Get(item);
        switch (LevelSpawnSystem::KindOfTurn(turn)) {
        case LevelItemKind::MedKit:
            EXPECT_TRUE(world.GetPool<MedKit>().Has(item));
            EXPECT_FLOAT_EQ(world.GetPool<Heal>().Get(item).Value, 50.0f);
            EXPECT_FALSE(magnetizable.IgnoreGlobal);
            break;
        case LevelItemKind::WeaponCrate: {
            const WeaponItem& crate = world.GetPool<WeaponItem>().Get(item);
            EXPECT_NE(crate.Weapon, rig.Smg) << "never the weapon in hand";
            EXPECT_TRUE(crate.SceneObject.IsAlive());
            EXPECT_EQ(crate.SceneObject.Get()->GetTransform().Position(), at);
            // The aura follows the tier of the weapon inside, so here it is the colour of tier 2
            // or tier 4.
            EXPECT_EQ(world.GetPool<Aura>().Get(item).Color, LevelSpawnSystem::TierColor(crate.Weapon->Tier));
            EXPECT_FLOAT_EQ(world.GetPool<Heal>().Get(item).Value, 500.0f);
            EXPECT_FLOAT_EQ(magnetizable.Resistance, 0.5f);
            break;
        }
        case LevelItemKind::Magnet:
            EXPECT_TRUE(world.GetPool<MagnetItem>().Has(item));
            EXPECT_FLOAT_EQ(magnetizable.Resistance, 0.5f);
            break;
        case LevelItemKind::Dynamite:
            EXPECT_TRUE(world.GetPool<DynamiteItem>().Has(item));
            EXPECT_TRUE(magnetizable.IgnoreGlobal);
            break;
        case LevelItemKind::Clock:
            EXPECT_TRUE(world.GetPool<ClockItem>().Has(item));
            EXPECT_FLOAT_EQ(magnetizable.Resistance, 0.0f);
            break;
        }
        // Removing the item keeps the count at zero before the next turn and leaves First() no
        // older item to find.
        world.DelEntity(item);
    }
    // Three quarters of 200 turns is 150. The margin of 20 on either side is more than three
    // standard deviations (about 6 each), so chance alone should rarely break it.
    EXPECT_GT(placed, 130) << "about three turns in four place an item";
    EXPECT_LT(placed, 170);
}

TEST(LevelSpawnSystem, ACatalogueOfOnlyTheWeaponInHandPlacesNoCrate)
{
    SpawnRig rig;
    for (BaseWeapon* weapon : rig.Weapons->AllWeapons)
        if (weapon != rig.Smg)
            weapon->Tier = 5; // never drawn
    rig.World().GetPool<LevelSpawner>().Replace(rig.World().NewEntity(), LevelSpawner {{15, 25}, {15, 25}, 0, 20.0f});
    rig.Start<LevelSpawnSystem>();
    rig.Hold(rig.AddPlayer(), *rig.Smg);
    // Any single turn may place nothing by chance, so one empty turn would prove little. Twenty
    // crate turns in a row make the absence meaningful.
    for (int attempt = 0; attempt < 20; ++attempt)
        rig.ForceTurn(2);
    EXPECT_EQ(rig.Count<WeaponItem>(), 0u);
    // A turn that finds no weapon still counts: each pass sets the count to 1 and the system moves
    // it to 2.
    EXPECT_EQ(rig.Spawner().SpawnedItemsCount, 2);
}

TEST(LevelSpawnSystem, WithoutThePlayerTimersStand)
{
    SpawnRig rig;
    rig.World().GetPool<LevelSpawner>().Replace(rig.World().NewEntity(), LevelSpawner {{15, 25}, {15, 25}, 0, 3.0f});
    rig.Start<LevelSpawnSystem>();
    const Entity player = rig.AddPlayer();
    // Only the scene object behind the player is destroyed here. The 300 frames that follow are
    // about five seconds, longer than the three left on the timer, so a running timer would show.
    rig.Runtime.GetScene().Destroy(rig.World().GetPool<TransformRef>().Get(player).Value);
    for (int frame = 0; frame < 300; ++frame)
        rig.Step();
    EXPECT_FLOAT_EQ(rig.Spawner().SpawnedTime, 3.0f);
    EXPECT_EQ(rig.Count<Collectable>(), 0u);
}

TEST(ItemContent, TheGameSceneAuthorsTheSpawnerAndTheRingFromContent)
{
    GameContent game = LoadGameContent(VOSTREMAR_SOURCE_DIR "/content");
    // A reference into the loaded content, so the edits below reach the scenes registered from it.
    // The values differ from the 15 to 25 used elsewhere, so built-in defaults could not pass for
    // them.
    ItemContent& content = game.Items;
    content.SpawnRange = {5.0f, 6.0f};
    content.SpawnTimeout = {3.0f, 4.0f};
    content.LevelUpColor = {0.2f, 0.4f, 0.6f, 1.0f};
    {
        // The inner block ends the runtime before the game world is destroyed after it.
        Engine::Runtime runtime;
        RegisterGameScenes(runtime, game);
        ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
        runtime.Frame(Frame);
        auto& world = EcsWorlds::Game();
        const Entity spawner = world.GetFilter(Engine::Ecs::Inc<LevelSpawner> {}).First();
        ASSERT_NE(spawner, Engine::Ecs::NullEntity);
        const LevelSpawner& values = world.GetPool<LevelSpawner>().Get(spawner);
        EXPECT_EQ(values.SpawnRange, content.SpawnRange);
        EXPECT_GE(values.SpawnedTime, 3.0f);
        EXPECT_LE(values.SpawnedTime, 4.0f);
        const LevelUpEffect* effect = runtime.GetScene().FindFirst<LevelUpEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Effect.Color, content.LevelUpColor);
    }
    EcsWorlds::Destroy();
}

TEST(ItemContent, ShippedFileReadsAndBrokenValuesNameTheirField)
{
    const ItemContent shipped = LoadItemContent(VOSTREMAR_SOURCE_DIR "/content");
    EXPECT_LE(shipped.SpawnRange.x, shipped.SpawnRange.y);
    EXPECT_GT(shipped.CollectorDistance, 0.0f);

    const std::string good = "[level_items]\nspawn_range = [15, 25]\nspawn_timeout = [15, 25]\n"
                             "[pick_up]\ncollector_distance = 1.2\nrotatable_speed = 180\n"
                             "[level_up_effect]\ncolor = [1, 1, 1, 1]\nscale = 2\nseconds = 1\n";
    // The unbroken text has to parse first, so that each failure below can only come from the one
    // value replaced.
    EXPECT_NO_THROW((void)ReadItemContent(ContentFile::Parse(good, "items.toml").Root()));
    struct Case {
        std::string From, To, Field;
    };
    // Field is a piece of the expected message. Where one key has several rules, it runs on past
    // the key name to tell them apart, as with the three spawn_timeout rows.
    const Case cases[] = {{"spawn_range = [15, 25]", "spawn_range = [25, 15]", "spawn_range"},
                          {"spawn_timeout = [15, 25]", "spawn_timeout = [0, 25]", "spawn_timeout"},
                          {"collector_distance = 1.2", "collector_distance = -1", "collector_distance"},
                          {"color = [1, 1, 1, 1]", "color = [1, 2, 1, 1]", "color"},
                          {"spawn_timeout = [15, 25]", "spawn_timeout = [1e-45, 1e-45]", "spawn_timeout': is too small"},
                          {"spawn_timeout = [15, 25]", "spawn_timeout = [0.5, 1]", "spawn_timeout': the shortest time"},
                          {"rotatable_speed = 180", "rotatable_speed = nan", "rotatable_speed': must be a finite number"},
                          {"scale = 2", "scale = 2\nscael = 3", "scael': unknown key (the nearest known key is 'scale')"}};
    for (const Case& c : cases) {
        std::string text = good;
        // From must occur word for word in the good text. Otherwise find returns npos and replace
        // throws std::out_of_range outside the try block.
        text.replace(text.find(c.From), c.From.size(), c.To);
        try {
            (void)ReadItemContent(ContentFile::Parse(text, "items.toml").Root());
            // Reached only when the reader threw nothing, which is a failure for each row.
            ADD_FAILURE() << c.Field << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Field), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("items.toml"), std::string::npos) << error.what();
        }
    }
}

} // namespace
