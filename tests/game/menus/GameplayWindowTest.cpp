// The gameplay window of the settings, in the menu as the binary assembles it.
#include "game/menus/GameplayWindow.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

TEST(GameplayWindow, TheSettingsOpenItAndEveryChangeReachesTheProfileOnDisk)
{
    GameFixture game(GameStart {.Scene = 0});
    game.Step(5);
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Press("GameplayButton"));
    game.StepSeconds(0.5);
    auto* window = game.Find<GameplayWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    for (const char* text : {"Choose upgrades at level-up", "Camera lead", "Effects", "Screen shake", "Full"})
        EXPECT_TRUE(game.Shows(text)) << text;

    // A reference to the profile's own settings, so the checks after each click read the current
    // values.
    const GameplaySettings& settings = game.Find<GameData>()->Gameplay;
    // A click only flips a switch, so the expected values below depend on where it starts.
    ASSERT_FALSE(settings.ChooseUpgrades);
    ASSERT_TRUE(window->ChooseUpgradesToggle->Click());
    ASSERT_TRUE(window->ShakeToggle->Click());
    game.Step();
    EXPECT_TRUE(settings.ChooseUpgrades);
    EXPECT_FALSE(settings.ScreenShake);
    // Each press moves one step on: full, half, off and full again. The button's effect is checked
    // without a frame in between.
    ASSERT_TRUE(game.Press("CameraLeadButton"));
    EXPECT_EQ(settings.Lead, CameraLead::Half);
    EXPECT_TRUE(game.Shows("Half"));
    ASSERT_TRUE(game.Press("CameraLeadButton"));
    ASSERT_TRUE(game.Press("CameraLeadButton"));
    EXPECT_EQ(settings.Lead, CameraLead::Full) << "off, then round to full again";
    // A fourth press leaves the lead at half, so the file must hold something other than the full
    // lead it started with.
    ASSERT_TRUE(game.Press("CameraLeadButton"));

    // A second store reads the file while the game still runs; -1 would mean that a key was never
    // written.
    Engine::PreferenceStore onDisk(game.DataDir() / "profile.prefs");
    EXPECT_EQ(onDisk.GetInt("ChooseUpgrades", -1), 1);
    EXPECT_EQ(onDisk.GetInt("ScreenShake", -1), 0);
    EXPECT_EQ(onDisk.GetInt("CameraLead", -1), static_cast<int>(CameraLead::Half));
}

} // namespace
