// The controls window of the settings and the bindings it makes, in the game as the binary
// assembles it: a rebound key drives the run, and the profile keeps it for the next start.
#include "game/menus/ControlsWindow.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"
#include "game/core/WeaponComponents.h"
#include "game/session/PauseScreen.h"
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::GamepadButton;
using Engine::Key;
using Engine::MouseButton;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// Reads what a binding cell shows. A missing button gives a text with its name instead of a null
// pointer, so the failed comparison says which cell was sought. Cells are named by action and
// slot; in these tests slot 0 takes a key or mouse button, slots 2 and 3 a gamepad control.
std::string Cell(GameFixture& game, const std::string& name)
{
    const Engine::Button* cell = game.FindButton(name);
    return cell ? GameFixture::Label(*cell) : "(no " + name + ")";
}

// Goes from the start menu through the settings, giving each window half a second to open before
// the next press. A failed ASSERT leaves only this helper, so the calling test runs on.
void OpenControls(GameFixture& game)
{
    game.Step(2);
    ASSERT_TRUE(game.Press("SettingsButton"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Press("ControlsButton"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Find<ControlsWindow>()->IsVisible());
}

// Holds a key or a mouse button for a few frames in a run and says whether the player fired.
template <class Control>
bool FiresWith(GameFixture& game, Control control)
{
    // Keys and mouse buttons go in through different methods. The branch is chosen at compile
    // time, so the call that does not fit the control's type is never compiled.
    const auto hold = [&](bool down) {
        if constexpr (std::is_same_v<Control, Key>)
            down ? game.Input().Press(control) : game.Input().Release(control);
        else
            down ? game.Input().PressMouse(control) : game.Input().ReleaseMouse(control);
    };
    hold(true);
    game.Step(4);
    // Read while the control is still down; afterwards it is released and two frames pass, so the
    // next call starts with nothing held.
    const bool fired = game.OfPlayer<PlayerInput>().Fire;
    hold(false);
    game.Step(2);
    return fired;
}

TEST(ControlsWindow, FireReboundToAKeyFiresWithItAloneAndStaysSoAfterARestart)
{
    // The folder outlives both games. The inner block ends the first one before the second opens
    // the same folder, so only what reached the disk can carry over.
    VostremarTest::ScratchFolder folder;
    {
        GameFixture game(GameStart {.DataDir = folder.Path()});
        OpenControls(game);
        for (const char* text : {"Fire", "Move up", "Keyboard and mouse", "Gamepad", "Left mouse button", "W", "Esc", "Start"})
            EXPECT_TRUE(game.Shows(text)) << text;
        // Pressing a cell starts the choice: it shows a prompt, and the next key or mouse button
        // becomes its binding.
        ASSERT_TRUE(game.Press("FireBinding0"));
        EXPECT_EQ(Cell(game, "FireBinding0"), "Press...");
        EXPECT_TRUE(game.Shows("Press a key or mouse button (Esc cancels)"));
        game.Input().Tap(Key::Space);
        game.Step();
        EXPECT_EQ(Cell(game, "FireBinding0"), "Space");
        EXPECT_TRUE(game.Find<ControlsWindow>()->IsShown) << "the window stays open for the next change";

        ASSERT_TRUE(game.Press("CloseControlsButton"));
        // Closing takes some frames, so the test waits, for at most 300, until the window is out
        // of sight before it presses a button of the one beneath.
        ASSERT_TRUE(game.StepUntil([&] { return !game.Find<ControlsWindow>()->IsVisible(); }, 300));
        ASSERT_TRUE(game.Press("CloseButton"));
        ASSERT_TRUE(game.StepUntil([&] { return !game.Find<SettingsWindow>()->IsVisible(); }, 300));
        ASSERT_TRUE(game.Press("PlayButton"));
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.Press("StartButton"));
        // The press does not change the scene at once; the run is awaited for up to 120 frames.
        ASSERT_TRUE(game.StepUntil([&] { return game.SceneIndex() == GameScene; }, 120));
        game.Step(10);
        EXPECT_TRUE(FiresWith(game, Key::Space));
        EXPECT_FALSE(FiresWith(game, MouseButton::Left)) << "the old binding no longer fires";
    }
    // Starts straight in a run without passing through the menu, so the binding can come only from
    // the stored profile.
    GameFixture again(GameStart {.Scene = GameScene, .DataDir = folder.Path()});
    again.Step(10);
    EXPECT_TRUE(FiresWith(again, Key::Space)) << "the profile kept the binding";
    EXPECT_FALSE(FiresWith(again, MouseButton::Left));
}

TEST(ControlsWindow, ABoundControlSwapsEscapeCancelsAndResetBringsBackEveryDefault)
{
    GameFixture game(GameStart {});
    OpenControls(game);
    // A reference to the profile's own map, so the checks below see the changes made through the
    // window.
    const Engine::ActionMap& map = game.Find<GameData>()->Controls.Map();

    // Move up holds W and move right holds D. Taking D for move up hands W to move right, so
    // neither action is left without a key.
    ASSERT_TRUE(game.Press("MoveUpBinding0"));
    game.Input().Tap(Key::D); // move right's
    game.Step();
    EXPECT_EQ(Cell(game, "MoveUpBinding0"), "D");
    EXPECT_EQ(Cell(game, "MoveRightBinding0"), "W") << "swapped, not lost";
    EXPECT_TRUE(game.Shows("Move right now has the old binding"));

    ASSERT_TRUE(game.Press("FireBinding0"));
    game.Input().Tap(Key::Escape);
    // Thirty frames give a window time to react to the same Escape, which the choice must have
    // used up.
    game.Step(30);
    EXPECT_EQ(Cell(game, "FireBinding0"), "Left mouse button") << "Escape cancels the choice";
    EXPECT_TRUE(game.Find<ControlsWindow>()->IsShown) << "and closes no window";
    EXPECT_TRUE(game.Find<SettingsWindow>()->IsShown);

    // A control from the wrong device neither binds nor ends the choice, so after the P key the
    // same cell still takes the shoulder button.
    ASSERT_TRUE(game.Press("PauseBinding3"));
    game.Input().Tap(Key::P);
    game.Step();
    EXPECT_EQ(Cell(game, "PauseBinding3"), "Press...") << "a gamepad cell waits for the gamepad";
    game.Input().PressPad(GamepadButton::RightShoulder);
    game.Step();
    EXPECT_EQ(Cell(game, "PauseBinding3"), "RB");

    ASSERT_TRUE(game.Press("FireBinding2"));
    // The larger part decides the direction: -0.9 on y means down, and the 0.1 on x is ignored.
    // Fire's former binding, the whole right stick, goes to move down in exchange.
    game.Input().SetStick(Engine::Joystick::Left, {0.1f, -0.9f}); // move down's
    game.Step();
    EXPECT_EQ(Cell(game, "FireBinding2"), "Left stick down");
    EXPECT_EQ(Cell(game, "MoveDownBinding2"), "Right stick (any way)");
    // Centred again, so the stick gives no more input to the steps that follow.
    game.Input().SetStick(Engine::Joystick::Left, {0.0f, 0.0f});

    // Makes sure there is something to reset; otherwise the check after the button would prove
    // nothing.
    EXPECT_FALSE(map.IsDefault());
    ASSERT_TRUE(game.Press("ResetControlsButton"));
    EXPECT_TRUE(map.IsDefault());
    EXPECT_EQ(Cell(game, "MoveUpBinding0"), "W");
    EXPECT_EQ(Cell(game, "PauseBinding3"), "Back");
    // Opened while the game is still running, so the default must have been written by now and not
    // only when the game ends. A missing key would read as -1.
    Engine::PreferenceStore onDisk(game.DataDir() / "profile.prefs");
    EXPECT_EQ(onDisk.GetInt("BindMoveUp0", -1), Engine::InputBinding::Of(Key::W).ToStored()) << "written at once";
}

TEST(ControlsWindow, PauseMovedToAnotherKeyOpensThePauseScreenAndEscapeStillClosesIt)
{
    GameFixture game(GameStart {.Scene = GameScene});
    game.Step(5);
    // Changes the profile's map directly, without the window. Slot 0 held Escape, so P replaces it
    // as the pause key.
    ASSERT_TRUE(game.Find<GameData>()->Controls.Map().Rebind(static_cast<int>(ControlAction::Pause), 0,
                                                           Engine::InputBinding::Of(Key::P)).Accepted);
    PauseScreen& pause = *game.Find<PauseScreen>();
    // Escape is tried first with the pause screen closed, where it must do nothing, and later with
    // it open, where it still works as the back key.
    game.Input().Tap(Key::Escape);
    game.Step(2);
    EXPECT_FALSE(pause.IsShown) << "Escape no longer pauses";
    game.Input().Tap(Key::P);
    game.Step(2);
    EXPECT_TRUE(pause.IsShown);
    game.Input().Tap(Key::Escape);
    game.Step(2);
    EXPECT_FALSE(pause.IsShown) << "the back key closes the pause screen";
    game.Input().Tap(Key::P);
    game.Step(2);
    game.Input().Tap(Key::P);
    game.Step(2);
    EXPECT_FALSE(pause.IsShown) << "the pause key opens and closes it";
}

TEST(ControlsWindow, AGamepadFireOnATriggerFiresOnlyWithTheTriggerAndTheAimAssistKeyToggles)
{
    GameFixture game(GameStart {.Scene = GameScene});
    game.Step(5);
    GameData& profile = *game.Find<GameData>();
    // Slot 2 of fire holds the right stick by default, which is why aiming also fires; the trigger
    // takes its place.
    ASSERT_TRUE(profile.Controls.Map().Rebind(static_cast<int>(ControlAction::Fire), 2,
                                              Engine::InputBinding::Of(GamepadButton::RightTrigger)).Accepted);
    game.Input().SetStick(Engine::Joystick::Right, {0.0f, 1.0f}); // a pad's aim, as a pad plugged in now
    game.Step(4);
    EXPECT_FALSE(game.OfPlayer<PlayerInput>().Fire) << "the aim stick alone no longer fires";
    EXPECT_GT(game.OfPlayer<PlayerInput>().Direction.y, 0.9f) << "but it aims";
    game.Input().PressPad(GamepadButton::RightTrigger);
    game.Step(4);
    EXPECT_TRUE(game.OfPlayer<PlayerInput>().Fire);
    // Trigger and aim stick are both let go, so neither can affect the movement checks that
    // follow.
    game.Input().ReleasePad(GamepadButton::RightTrigger);
    game.Input().SetStick(Engine::Joystick::Right, {0.0f, 0.0f});
    ASSERT_TRUE(profile.Controls.Map().Rebind(static_cast<int>(ControlAction::MoveUp), 3,
                                              Engine::InputBinding::Of(GamepadButton::DPadUp)).Accepted);
    game.Input().PressPad(GamepadButton::DPadUp);
    game.Step(4);
    EXPECT_EQ(game.OfPlayer<PlayerInput>().Movement.y, 1.0f) << "the d-pad bound to move up moves in a run";
    game.Input().ReleasePad(GamepadButton::DPadUp);
    game.Input().Press(Key::D);
    game.Step(4);
    EXPECT_GT(game.OfPlayer<PlayerInput>().Movement.x, 0.5f) << "the keyboard takes over again as soon as it is used";
    game.Input().Release(Key::D);

    // The starting value is remembered, not assumed: T must change it and Y must bring it back.
    const bool assist = profile.Gameplay.AimAssist;
    game.Input().Tap(Key::T);
    game.Step(2);
    EXPECT_NE(profile.Gameplay.AimAssist, assist);
    game.Input().PressPad(GamepadButton::Y);
    // Y stays down for both frames. Switching on each of them would end on the wrong value, so
    // this also shows that one press counts once.
    game.Step(2);
    EXPECT_EQ(profile.Gameplay.AimAssist, assist) << "Y on the gamepad switches it back";
}

} // namespace
