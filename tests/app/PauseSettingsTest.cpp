// The settings reached from the pause screen of a run, in the game the binary builds: they
// open over the pause, change what plays, and closing them (by button or back key) returns to
// the pause, which the back key then still toggles as before.
#include "support/GameFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/GameData.h"
#include "game/core/SceneIndex.h"
#include "game/menus/MenuWindows.h"
#include "game/session/PauseScreen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

constexpr int FadeFrames = 90; // a window fades in or out well within a second and a half

bool Clickable(const GameFixture& game, const char* button) { return game.FindButton(button) != nullptr; }

// A run paused with the back key, its pause screen up.
PauseScreen& PausedRun(GameFixture& game)
{
    game.Step(10);
    game.Input().Tap(Engine::Key::Escape);
    EXPECT_TRUE(game.StepUntil([&] { return Clickable(game, "Settings"); }, FadeFrames));
    return *game.Find<PauseScreen>();
}

SettingsWindow& OpenFromPause(GameFixture& game)
{
    EXPECT_TRUE(game.Press("Settings"));
    SettingsWindow* settings = game.Find<SettingsWindow>();
    EXPECT_NE(settings, nullptr);
    EXPECT_TRUE(game.StepUntil([&] { return settings->IsVisible() && Clickable(game, "CloseButton"); }, FadeFrames));
    return *settings;
}

TEST(PauseSettings, OpenOverThePauseChangeWhatPlaysAndCloseBackToIt)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    PauseScreen& pause = PausedRun(game);
    SettingsWindow& settings = OpenFromPause(game);
    EXPECT_TRUE(game.Shows("Master volume"));
    EXPECT_EQ(game.FindButton("LanguageButton"), nullptr) << "a new language would rebuild the run's screens";

    settings.EffectsVolumeSlider->SetValue(40.0f);
    game.Step(2);
    EXPECT_EQ(game.Find<GameData>()->Device.EffectsVolume, 40);
    EXPECT_FLOAT_EQ(game.Game().Services().Audio().BusVolume(Engine::AudioBus::Effects), 0.4f) << "heard during the run";

    ASSERT_TRUE(game.Press("CloseButton"));
    EXPECT_TRUE(game.StepUntil([&] { return !settings.IsVisible() && Clickable(game, "Resume"); }, FadeFrames))
        << "closing the settings returns to the pause screen";
    EXPECT_TRUE(pause.IsShown);
    EXPECT_LT(game.Runtime().GetTime().TimeScale(), 0.05f) << "the run stays paused throughout";

    ASSERT_TRUE(game.Press("Resume"));
    EXPECT_TRUE(game.StepUntil([&] { return !pause.IsVisible(); }, FadeFrames));
    EXPECT_TRUE(game.StepUntil([&] { return game.Runtime().GetTime().TimeScale() > 0.5f; }, 4 * FadeFrames))
        << "and the run goes on once resumed";
}

TEST(PauseSettings, TheBackKeyClosesTheSettingsAndTheWindowsTheyOpenButLeavesThePause)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    PauseScreen& pause = PausedRun(game);
    SettingsWindow& settings = OpenFromPause(game);

    game.Input().Tap(Engine::Key::Escape);
    EXPECT_TRUE(game.StepUntil([&] { return !settings.IsVisible(); }, FadeFrames));
    EXPECT_TRUE(pause.IsShown) << "the back key was the settings', not the pause's";
    EXPECT_TRUE(game.StepUntil([&] { return Clickable(game, "Resume"); }, FadeFrames));

    // The windows the settings open: the same again, with both closing at once.
    for (const char* button : {"GameplayButton", "ControlsButton"}) {
        SCOPED_TRACE(button);
        (void)OpenFromPause(game);
        ASSERT_TRUE(game.Press(button));
        game.Step();
        const MenuWindow* opened = nullptr;
        for (const MenuWindow* window : settings.Opened)
            if (window->IsShown)
                opened = window;
        ASSERT_NE(opened, nullptr) << "the button opened one of the settings' windows";
        EXPECT_TRUE(game.StepUntil([&] { return opened->IsVisible(); }, FadeFrames));
        game.Input().Tap(Engine::Key::Escape);
        EXPECT_TRUE(game.StepUntil([&] { return !opened->IsVisible() && !settings.IsVisible(); }, FadeFrames));
        EXPECT_TRUE(pause.IsShown);
        EXPECT_TRUE(game.StepUntil([&] { return Clickable(game, "Resume"); }, FadeFrames));
    }

    game.Input().Tap(Engine::Key::Escape);
    EXPECT_TRUE(game.StepUntil([&] { return !pause.IsVisible(); }, FadeFrames))
        << "with the settings gone the back key resumes the run again";
}

// Time in a pause eases towards a standstill through ever smaller steps; a pause as long as a
// look through the settings takes must leave the run exactly as it was (it once turned every
// position into NaN once the steps were small enough).
TEST(PauseSettings, ALongPauseLeavesTheRunAsItWas)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    PauseScreen& pause = PausedRun(game);
    game.StepSeconds(1.0);
    const glm::vec3 before = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    (void)OpenFromPause(game);
    game.StepSeconds(20.0);
    const glm::vec3 during = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    ASSERT_TRUE(std::isfinite(during.x) && std::isfinite(during.z));
    EXPECT_NEAR(glm::distance(during, before), 0.0f, 0.01f) << "nothing moved while the game stood still";

    ASSERT_TRUE(game.Press("CloseButton"));
    game.StepSeconds(1.0);
    ASSERT_TRUE(game.Press("Resume"));
    EXPECT_TRUE(game.StepUntil([&] { return !pause.IsVisible() && game.Runtime().GetTime().TimeScale() > 0.5f; }, 240));
    game.StepSeconds(1.0);
    const glm::vec3 after = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.z)) << "the run goes on from where it stood";
}

} // namespace
} // namespace VostremarTest
