// Weapon crates and the HUD's message line in the game scene as the binary builds it: the
// level's own spawner places the crate, the collector takes it, the weapon mount and the HUD
// carry out what it asks for.
#include "support/GameFixture.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Localization/Localization.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameSession.h"
#include "game/core/GameUpgrades.h"
#include "game/core/ItemComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/SceneIndex.h"
#include "game/core/WeaponComponents.h"
#include "game/player/PlayerLevelUpInfo.h"
#include "game/player/PlayerWeapon.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace VostremarTest {
namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

// The game scene with the start weapon mounted.
struct CrateRun {
    GameFixture Game {GameStart {.Scene = GameScene}};
    PlayerWeapon* Mount = nullptr;

    CrateRun()
    {
        Mount = Game.Find<PlayerWeapon>();
        EXPECT_NE(Mount, nullptr);
        EXPECT_TRUE(Game.StepUntil([&] { return Mount && Mount->Current; }, 10)) << "the start weapon is mounted";
    }

    // Lets the level's spawner take its next turn as the crate turn until it places a crate
    // (a quarter of the turns place nothing); returns the crate's entity.
    Entity SpawnCrate()
    {
        auto& world = GameFixture::World();
        Entity crate = Engine::Ecs::NullEntity;
        const bool placed = Game.StepUntil(
            [&] {
                for (Entity item : world.GetFilter(Inc<WeaponItem> {}).Each())
                    crate = item;
                if (crate != Engine::Ecs::NullEntity)
                    return true;
                for (Entity spawner : world.GetFilter(Inc<LevelSpawner> {}).Each()) {
                    world.GetPool<LevelSpawner>().Get(spawner).SpawnedItemsCount = 1; // the next turn is the crate's
                    world.GetPool<LevelSpawner>().Get(spawner).SpawnedTime = 0.0f;
                }
                return false;
            },
            60);
        EXPECT_TRUE(placed) << "the level places a weapon crate";
        return crate;
    }

    // Puts the crate where the player stands, so the collector takes it in the next frame.
    void BringToPlayer(Entity crate)
    {
        auto& world = GameFixture::World();
        world.GetPool<EcsTransform>().Get(crate).Position = Game.OfPlayer<EcsTransform>().Position;
    }

    [[nodiscard]] std::string HudLine() const
    {
        const auto* line = Game.Find<PlayerLevelUpInfo>();
        return line && line->CurrentMessage() ? *line->CurrentMessage() : std::string();
    }

    // Waits until the HUD's message line shows `text`.
    bool HudShows(const std::string& text)
    {
        return Game.StepUntil([&] { return HudLine() == text && Game.Shows(text); }, 120);
    }
};

// What a weapon's shots carry unchanged from its record, to tell whose shots they are.
using ShotMark = std::tuple<float, float, float, float, int>;
ShotMark MarkOf(const Projectile& projectile)
{
    const glm::vec4 c = projectile.Visual.StartColor;
    return {c.r, c.g, c.b, c.a, projectile.Penetration.Count};
}

std::map<ShotMark, int> ShotsInFlight()
{
    auto& world = GameFixture::World();
    std::map<ShotMark, int> marks;
    for (Entity shot : world.GetFilter(Inc<Projectile> {}).Each())
        marks[MarkOf(world.GetPool<Projectile>().Get(shot))] += 1;
    return marks;
}

TEST(WeaponCrate, ACrateOfAnotherWeaponMountsItAndItsShotsAreFiredFromThenOn)
{
    CrateRun run;
    BaseWeapon* start = run.Mount->Current;
    const Engine::ObjectHandle startVisual = run.Mount->CurrentWeaponVisual();
    const Entity crate = run.SpawnCrate();
    BaseWeapon* crateWeapon = GameFixture::World().GetPool<WeaponItem>().Get(crate).Weapon;
    ASSERT_NE(crateWeapon, nullptr);
    ASSERT_NE(crateWeapon, start) << "the level draws a crate of a weapon not in hand";
    ASSERT_NE(MarkOf(crateWeapon->WeaponRecord.Projectile), MarkOf(start->WeaponRecord.Projectile))
        << "the two weapons' shots can be told apart";
    const int levelBefore = crateWeapon->SessionLevel;
    const int takenBefore = run.Game.Find<GameSession>()->CollectedWeapons;

    run.BringToPlayer(crate);
    run.Game.Step(2);

    EXPECT_EQ(run.Mount->Current, crateWeapon) << "the crate's weapon is mounted";
    EXPECT_FALSE(startVisual.IsAlive()) << "the start weapon's model is taken off";
    EXPECT_TRUE(run.Mount->CurrentWeaponVisual().IsAlive());
    EXPECT_EQ(crateWeapon->SessionLevel, std::min(levelBefore + 2, crateWeapon->MaxSessionLevel))
        << "collection and mounting each raise it once";
    EXPECT_EQ(run.Game.Find<GameSession>()->CollectedWeapons, takenBefore + 1);
    EXPECT_EQ(run.Game.Count<SelectWeaponRequest>(), 0u) << "the mount carried the request out";
    EXPECT_TRUE(run.HudShows(Localization::Localize(crateWeapon->LocalizedTitleKey) + " " + Localization::Localize("taken")));

    // Shots of the start weapon still in flight run out first.
    ASSERT_TRUE(run.Game.StepUntil([] { return ShotsInFlight().empty(); }, 600));
    run.Game.Input().MoveMouse({640.0f, 500.0f});
    run.Game.Input().PressMouse(Engine::MouseButton::Left);
    std::map<ShotMark, int> marks; // every shot seen while the trigger is held
    for (int frame = 0; frame < 60; ++frame) {
        run.Game.Step();
        for (const auto& [mark, count] : ShotsInFlight())
            marks[mark] += count;
    }
    run.Game.Input().ReleaseMouse(Engine::MouseButton::Left);
    ASSERT_FALSE(marks.empty()) << "holding fire shoots";
    EXPECT_EQ(marks.size(), 1u) << "every shot is of one weapon";
    EXPECT_TRUE(marks.contains(MarkOf(crateWeapon->WeaponRecord.Projectile))) << "the shots are the crate weapon's";
}

TEST(WeaponCrate, ACrateOfTheWeaponInHandRaisesItTwiceWithoutRemounting)
{
    CrateRun run;
    BaseWeapon* inHand = run.Mount->Current;
    const Engine::ObjectHandle visual = run.Mount->CurrentWeaponVisual();
    inHand->SessionLevel = 0;
    const Entity crate = run.SpawnCrate();
    GameFixture::World().GetPool<WeaponItem>().Get(crate).Weapon = inHand; // a crate of the weapon in hand

    run.BringToPlayer(crate);
    run.Game.Step(2);

    EXPECT_EQ(run.Mount->Current, inHand);
    EXPECT_EQ(run.Mount->CurrentWeaponVisual(), visual) << "the mounted copy stays";
    EXPECT_TRUE(visual.IsAlive());
    EXPECT_EQ(inHand->SessionLevel, std::min(2, inHand->MaxSessionLevel));
    EXPECT_TRUE(run.HudShows(Localization::Localize(inHand->LocalizedTitleKey) + " " + Localization::Localize("level_up")));
}

TEST(HudMessageLine, ALevelUpAnnouncesTheUpgradeItRaised)
{
    CrateRun run;
    auto* upgrades = run.Game.Find<GameUpgrades>();
    ASSERT_NE(upgrades, nullptr);
    std::map<const BaseUpgrade*, int> before;
    for (const BaseUpgrade* upgrade : upgrades->AllUpgrades)
        before[upgrade] = upgrade->SessionLevel;

    auto& world = GameFixture::World();
    world.GetPool<LevelUp>().Replace(world.NewEntity(), LevelUp {});
    run.Game.Step(2);

    const BaseUpgrade* raised = nullptr;
    for (const BaseUpgrade* upgrade : upgrades->AllUpgrades)
        if (upgrade->SessionLevel == before[upgrade] + 1)
            raised = upgrade;
    ASSERT_NE(raised, nullptr) << "the level-up raised one upgrade";
    EXPECT_TRUE(run.HudShows(Localization::Localize(raised->LocalizedTitleKey) + " " + Localization::Localize("level_up")));
    EXPECT_EQ(run.Game.Count<HudMessage>(), 0u) << "the HUD took the request";
}

} // namespace
} // namespace VostremarTest
