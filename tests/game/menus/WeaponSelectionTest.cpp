/*
 * Exercises the weapon choice in the menu: showing the screen, the single re-roll paid for with a
 * rewarded advertisement, and the handover of the choice to the run. The chosen weapon lives in
 * the screen's SelectedWeapon; the profile's StartWeaponId is its index in the GameWeapons
 * catalogue and follows a plain assignment in the next frame, so tests that assign a weapon run
 * frames before they read the id. Advertisement replies need frames to arrive as well, and the
 * tests that expect one start the services before loading the menu.
 */
#include "game/menus/SelectWeaponScreen.h"
#include "game/menus/WeaponButtons.h"

#include "support/LogCapture.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/GameIcons.h"
#include "game/core/GameWeapons.h"
#include "support/MenuRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Zelvorin::Vostremar;
using MenuTests::MenuRig;

// The advertisement lines of a log ("Ads in ...", "Can't load ads in ...").
std::vector<std::string> AdLines(const VostremarTest::LogCapture& log)
{
    std::vector<std::string> lines;
    // The fragment leaves out the first letter so that it fits both "Ads in" and "ads in".
    for (const std::string& line : log.Lines())
        if (line.find("ds in ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

struct Menu : MenuRig {
    using MenuRig::MenuRig;
    SelectWeaponScreen& Screen() { return Find<SelectWeaponScreen>(); }
    ChangeWeaponButton& Change() { return Find<ChangeWeaponButton>(); }
    Engine::Button& Button(const std::string& canvas, const std::string& name)
    {
        // Reported with EXPECT because the ASSERT macros return void and cannot stand in a
        // function that returns a reference.
        Engine::Button* button = Widget<Engine::Button>(canvas, name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // Gives the position that StartWeaponId stores. A weapon that is not in the catalogue gives
    // the catalogue's size rather than -1.
    int IndexOf(const BaseWeapon* weapon)
    {
        const auto& all = Find<GameWeapons>().AllWeapons;
        return static_cast<int>(std::find(all.begin(), all.end(), weapon) - all.begin());
    }
    // The glyph and disc drawn on the weapon card.
    Engine::Text& Glyph() { return *Widget<Engine::Text>("SelectWeaponScreen", "WeaponGlyph"); }
    Engine::Image& Disc() { return *Widget<Engine::Image>("SelectWeaponScreen", "Picture"); }
    // Lets the advertisement's load, show and reward notifications arrive.
    void LetTheAdvertisementPlay() { Frames(6); }
};

TEST(WeaponSelection, PlayWritesTheShownWeaponAndFadesTheScreenInAtNormalSpeed)
{
    Menu menu;
    menu.Load(MenuScene);
    SelectWeaponScreen& screen = menu.Screen();
    ASSERT_EQ(menu.IndexOf(screen.SelectedWeapon), 3) << "the SMG stands fourth in the catalogue";
    EXPECT_FALSE(screen.IsVisible());
    // The menu has already written 3 by now, so the id is reset to 0; otherwise the check after
    // the tap would pass without any write.
    menu.Profile().StartWeaponId = 0;
    menu.Runtime.GetTime().SetTimeScale(0.0f);

    ASSERT_TRUE(menu.Tap(menu.Button("StartScreen", "PlayButton")));
    EXPECT_EQ(menu.Profile().StartWeaponId, 3);
    EXPECT_FLOAT_EQ(menu.Runtime.GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(screen.IsShown);
    EXPECT_TRUE(screen.IsVisible());
    menu.Frames(120);
    EXPECT_FLOAT_EQ(menu.Widget<Engine::CanvasGroup>("SelectWeaponScreen", "SelectWeaponScreenGroup")->Alpha(), 1.0f);
    EXPECT_EQ(menu.Widget<Engine::Text>("SelectWeaponScreen", "WeaponName")->Value, "SMG");
}

TEST(WeaponSelection, OnlyTheShownModelIsActiveAndTheBackKeyHidesTheScreenWhileItKeepsTurning)
{
    Menu menu;
    menu.Load(MenuScene);
    SelectWeaponScreen& screen = menu.Screen();
    screen.Show();
    menu.Frames(60);
    for (BaseWeapon* weapon : menu.Find<GameWeapons>().AllWeapons) {
        Engine::SceneObject* model = screen.ModelOf(weapon);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ActiveSelf(), weapon == screen.SelectedWeapon) << weapon->Object().Name();
    }
    Engine::SceneObject& model = *screen.ModelOf(screen.SelectedWeapon);
    EXPECT_EQ(model.GetTransform().Position(), screen.SelectedWeapon->WeaponRecord.Offset);

    menu.PressEscape();
    // IsShown is what was asked for and flips at once; IsVisible follows the fade and stays true
    // for a while after hiding.
    EXPECT_FALSE(screen.IsShown);
    EXPECT_TRUE(screen.IsVisible()) << "it fades out over a few frames";
    const glm::quat before = model.GetTransform().Rotation();
    menu.Frames(1);
    EXPECT_NE(model.GetTransform().Rotation(), before);
    EXPECT_EQ(menu.Widget<Engine::Text>("SelectWeaponScreen", "WeaponName")->Value, "SMG");
    menu.Frames(120);
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_FALSE(menu.Ui.FindCanvas("SelectWeaponScreen")->Enabled);
}

TEST(WeaponSelection, ARewardedRerollShowsAnotherWeaponAndWritesIt)
{
    VostremarTest::LogCapture log;
    Menu menu;
    menu.StartServicesCore();
    menu.Load(MenuScene);
    SelectWeaponScreen& screen = menu.Screen();
    BaseWeapon* first = screen.SelectedWeapon;
    screen.Show();
    menu.Frames(30);
    EXPECT_EQ(menu.Glyph().Icon, IconGlyph(GameIconOf(first->Icon))) << "the card shows the weapon's icon";
    EXPECT_EQ(menu.Disc().Color, GameIconOf(first->Icon).Color);
    Engine::Button& change = menu.Button("SelectWeaponScreen", "ChangeWeaponButton");
    ASSERT_TRUE(menu.Tap(change));
    // Locked on the tap itself, before the advertisement has played, so a second tap cannot ask
    // for another one.
    EXPECT_FALSE(change.Interactable);
    EXPECT_FLOAT_EQ(menu.Widget<Engine::CanvasGroup>("SelectWeaponScreen", "ChangeWeaponGroup")->Alpha(), 0.25f);
    menu.LetTheAdvertisementPlay();

    ASSERT_NE(screen.SelectedWeapon, first);
    EXPECT_EQ(menu.Profile().StartWeaponId, menu.IndexOf(screen.SelectedWeapon));
    EXPECT_EQ(menu.Glyph().Icon, IconGlyph(GameIconOf(screen.SelectedWeapon->Icon))) << "and follows the re-roll";
    // Shows that the two weapons have different glyphs; without it the check above could pass with
    // a card that had not changed.
    EXPECT_NE(menu.Glyph().Icon, IconGlyph(GameIconOf(first->Icon)));
    EXPECT_EQ(menu.Disc().Color, GameIconOf(screen.SelectedWeapon->Icon).Color);
    EXPECT_TRUE(screen.ModelOf(screen.SelectedWeapon)->ActiveSelf());
    EXPECT_FALSE(screen.ModelOf(first)->ActiveSelf());
    EXPECT_EQ(AdLines(log), (std::vector<std::string> {"info Ads in ChangeWeaponButton loaded",
                                                       "info Ads in ChangeWeaponButton shown",
                                                       "info Ads in ChangeWeaponButton rewarded"}));

    BaseWeapon* second = screen.SelectedWeapon;
    EXPECT_FALSE(change.Click()) << "one re-roll per visit of the menu";
    // Frames run after the refused click too, so a late reward would still be caught changing the
    // weapon.
    menu.LetTheAdvertisementPlay();
    EXPECT_EQ(screen.SelectedWeapon, second);
}

// Two ways to get no reward: the advertisement fails to load, or the services are not started and
// there is no advertisement object. In both the click is accepted once, and the button stays
// locked afterwards.
TEST(WeaponSelection, AFailedOrUnavailableAdvertisementStillUsesUpTheReroll)
{
    {
        SCOPED_TRACE("no advertisement to load");
        VostremarTest::LogCapture log;
        Menu menu(false, Engine::AdMode::Unavailable);
        menu.StartServicesCore();
        menu.Load(MenuScene);
        BaseWeapon* first = menu.Screen().SelectedWeapon;
        Engine::Button& change = menu.Button("SelectWeaponScreen", "ChangeWeaponButton");
        menu.Screen().Show();
        menu.Frames(30);
        ASSERT_TRUE(change.Click());
        menu.LetTheAdvertisementPlay();
        EXPECT_EQ(menu.Screen().SelectedWeapon, first);
        EXPECT_FALSE(change.Click());
        EXPECT_EQ(AdLines(log),
                  std::vector<std::string> {"error Can't load ads in ChangeWeaponButton: No advertisement is available"});
    }
    {
        SCOPED_TRACE("services core not started");
        Menu menu;
        menu.DeliverServiceReplies = false;
        menu.Load(MenuScene);
        Engine::Button& change = menu.Button("SelectWeaponScreen", "ChangeWeaponButton");
        menu.Screen().Show();
        menu.Frames(30);
        ASSERT_TRUE(change.Click());
        EXPECT_EQ(menu.Change().RewardedAd(), nullptr);
        EXPECT_FALSE(change.Interactable);
        EXPECT_FLOAT_EQ(menu.Widget<Engine::CanvasGroup>("SelectWeaponScreen", "ChangeWeaponGroup")->Alpha(), 0.25f);
    }
}

TEST(WeaponSelection, TheDrawNeverRepeatsTheShownWeaponAndStopsWhenItCannotDrawAnother)
{
    Menu menu;
    menu.Load(MenuScene);
    SelectWeaponScreen& screen = menu.Screen();
    // Repetition is a matter of chance, so one draw proves little. If a repeat came up one time in
    // nine, forty draws would miss it with a chance of (8/9)^40, below one percent.
    for (int i = 0; i < 40; ++i) {
        BaseWeapon* shown = screen.SelectedWeapon;
        menu.Change().GetRandomWeapon();
        ASSERT_NE(screen.SelectedWeapon, shown) << "draw " << i;
    }

    // No weapon drawable by tier: the draw falls back to the first two of the catalogue.
    Menu fallback;
    fallback.Load(MenuScene);
    const auto& all = fallback.Find<GameWeapons>().AllWeapons;
    for (BaseWeapon* weapon : all)
        weapon->Tier = 5;
    // The menu opens on index 3, so ending on 0 or 1 also shows that the draw took place.
    fallback.Change().GetRandomWeapon();
    EXPECT_TRUE(fallback.Screen().SelectedWeapon == all[0] || fallback.Screen().SelectedWeapon == all[1]);

    // Only the shown weapon can be drawn: it stays instead of the draw looping for ever.
    Menu lone;
    lone.Load(MenuScene);
    for (BaseWeapon* weapon : lone.Find<GameWeapons>().AllWeapons)
        weapon->Tier = weapon == lone.Screen().SelectedWeapon ? 1 : 5;
    BaseWeapon* shown = lone.Screen().SelectedWeapon;
    // Returning at all is part of the test: a draw that repeats until the weapon differs would
    // hang here.
    lone.Change().GetRandomWeapon();
    EXPECT_EQ(lone.Screen().SelectedWeapon, shown);
}

TEST(WeaponSelection, AWeaponOutsideTheCatalogueLeavesTheStartWeaponAlone)
{
    Menu menu;
    menu.Load(MenuScene);
    SelectWeaponScreen& screen = menu.Screen();
    EXPECT_EQ(menu.Profile().StartWeaponId, 3) << "the menu's first frame writes the authored weapon";
    menu.Profile().StartWeaponId = 7;
    // Null is the weapon outside the catalogue here; neither Serialize nor the frame after it may
    // turn that into an id.
    screen.SelectedWeapon = nullptr;
    screen.Serialize();
    menu.Frames(1);
    EXPECT_EQ(menu.Profile().StartWeaponId, 7);
    screen.SelectedWeapon = menu.Find<GameWeapons>().AllWeapons.at(5);
    menu.Frames(1);
    EXPECT_EQ(menu.Profile().StartWeaponId, 5) << "a change is written in the next frame";
}

TEST(WeaponSelection, StartingTheRunKeepsTheChosenWeaponInTheStoredProfile)
{
    Menu menu;
    menu.Load(MenuScene);
    ASSERT_TRUE(menu.Tap(menu.Button("StartScreen", "PlayButton")));
    // Assigned after Play, which has already written the old weapon's id. The frames that follow
    // bring 8 into the profile before Start leaves the menu.
    menu.Screen().SelectedWeapon = menu.Find<GameWeapons>().AllWeapons.at(8);
    menu.Frames(30);
    ASSERT_TRUE(menu.Tap(menu.Button("SelectWeaponScreen", "StartButton")));
    menu.Frames(10);
    EXPECT_EQ(menu.Runtime.ActiveSceneIndex(), GameScene);
    // Read from storage rather than from the profile, so the id must have been saved on the way
    // into the run.
    EXPECT_EQ(menu.Platform->Preferences().GetInt("StartWeaponId", -1), 8);
    EXPECT_EQ(menu.Ui.FindCanvas("SelectWeaponScreen"), nullptr);
}

} // namespace
