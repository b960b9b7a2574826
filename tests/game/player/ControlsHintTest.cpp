// The first-run controls hint, in the game as the binary assembles it.
#include "game/player/ControlsHint.h"

#include "game/core/ControlBindings.h"

#include "support/ScratchFolder.h"
#include "game/core/GameData.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// One missing line is enough for false, so a true result means the device's whole hint is on
// screen at that moment.
bool ShowsLinesOf(const GameFixture& game, ControlsDevice device)
{
    for (const std::string& line : ControlsHint::Lines(device))
        if (!game.Shows(line))
            return false;
    return true;
}

TEST(ControlsHint, AFirstRunExplainsTheControlsUntilThePlayerHasMovedAndFiredAndNeverAgain)
{
    // Declared outside the inner block so that the folder outlives both games: the first writes
    // its profile there when the block ends, and the second starts from the same path.
    VostremarTest::ScratchFolder folder;
    {
        GameFixture game(GameStart {.Scene = 1, .DataDir = folder.Path()});
        game.StepSeconds(1.0);
        auto* hint = game.Find<ControlsHint>();
        ASSERT_NE(hint, nullptr);
        EXPECT_GT(hint->Alpha(), 0.99f);
        EXPECT_TRUE(ShowsLinesOf(game, ControlsDevice::KeyboardAndMouse));

        // Half of what dismisses the hint. The key is released and another half second passes, so
        // neither the movement nor the waiting may hide it.
        game.Input().Press(Engine::Key::W);
        game.StepSeconds(0.5);
        game.Input().Release(Engine::Key::W);
        game.StepSeconds(0.5);
        EXPECT_TRUE(hint->IsShown) << "moving alone is not enough";

        // The second half: the pointer gives an aim and the held button fires. IsShown drops
        // first, while Alpha is read a second later, after the fade, and has to be exactly 0 by
        // then.
        game.Input().MoveMouse({1000.0f, 360.0f});
        game.Input().PressMouse(Engine::MouseButton::Left);
        game.StepSeconds(0.3);
        game.Input().ReleaseMouse(Engine::MouseButton::Left);
        EXPECT_FALSE(hint->IsShown);
        game.StepSeconds(1.0);
        EXPECT_EQ(hint->Alpha(), 0.0f);
        EXPECT_FALSE(game.Shows(ControlsHint::Lines(ControlsDevice::KeyboardAndMouse)[0]));
        // This flag is what the next run has to find again in the saved profile, or the hint would
        // come back.
        EXPECT_TRUE(game.Find<GameData>()->Gameplay.ControlsHintShown);
    } // leaving the game saves the profile

    GameFixture again(GameStart {.Scene = 1, .DataDir = folder.Path()});
    again.StepSeconds(1.0);
    EXPECT_EQ(again.Find<ControlsHint>()->Alpha(), 0.0f) << "never shown again";
}

TEST(ControlsHint, TheHintSpeaksOfTheSticksOnAPhoneAndOfTheGamepadWhileOneSteers)
{
    {
        // The inner block ends the phone game before the desktop game is built, so the two never
        // run side by side.
        GameFixture phone(GameStart {.Scene = 1, .Mobile = true});
        phone.StepSeconds(1.0);
        EXPECT_TRUE(ShowsLinesOf(phone, ControlsDevice::Touch));
    }
    GameFixture desktop(GameStart {.Scene = 1});
    desktop.StepSeconds(0.5);
    EXPECT_TRUE(ShowsLinesOf(desktop, ControlsDevice::KeyboardAndMouse));
    // At 0.3 the stick stays under the fire threshold, which the player input tests place between
    // 0.33 and 0.34. The words change because the device changed, not because a shot dismissed
    // anything.
    desktop.Input().SetStick(Engine::Joystick::Right, {0.3f, 0.0f}); // a touch of the pad, not yet a shot
    desktop.StepSeconds(0.5);
    EXPECT_TRUE(ShowsLinesOf(desktop, ControlsDevice::Gamepad));
}

TEST(ControlsHint, MovedControlsAreNamedAndTheOthersKeepTheirWords)
{
    (void)VostremarTest::ShippedContent(); // the game's text table
    // The lines for default bindings serve as the reference, so an untouched control is compared
    // with its usual words instead of with a text copied into the test.
    const std::array<std::string, ControlsHint::LineCount> keyboard = ControlsHint::Lines(ControlsDevice::KeyboardAndMouse, ControlBindings {});
    const std::array<std::string, ControlsHint::LineCount> pad = ControlsHint::Lines(ControlsDevice::Gamepad, ControlBindings {});
    ControlBindings moved;
    Engine::ActionMap& map = moved.Map();
    // The second argument picks the slot. Slots 0 and 1 of Fire show up in the keyboard line
    // joined by a slash, while slot 2 of Pause takes a gamepad button and changes the pad line
    // alone. Acceptance is asserted because a refused rebind would leave the old words in place.
    ASSERT_TRUE(map.Rebind(static_cast<int>(ControlAction::Fire), 0, Engine::InputBinding::Of(Engine::Key::Space)).Accepted);
    ASSERT_TRUE(map.Rebind(static_cast<int>(ControlAction::Fire), 1, Engine::InputBinding::Of(Engine::Key::F)).Accepted);
    ASSERT_TRUE(map.Rebind(static_cast<int>(ControlAction::MoveUp), 0, Engine::InputBinding::Of(Engine::Key::I)).Accepted);
    ASSERT_TRUE(map.Rebind(static_cast<int>(ControlAction::Pause), 2, Engine::InputBinding::Of(Engine::GamepadButton::X)).Accepted);

    const auto lines = ControlsHint::Lines(ControlsDevice::KeyboardAndMouse, moved);
    EXPECT_EQ(lines[0], "Move: I, A, S, D");
    EXPECT_EQ(lines[1], keyboard[1]) << "the aim is not bound";
    EXPECT_EQ(lines[2], "Fire: Space / F");
    EXPECT_EQ(lines[3], keyboard[3]) << "pause moved on the gamepad only";
    const auto padLines = ControlsHint::Lines(ControlsDevice::Gamepad, moved);
    EXPECT_EQ(padLines[0], pad[0]);
    EXPECT_EQ(padLines[2], pad[2]);
    EXPECT_EQ(padLines[3], "Pause: X / Back");
}

} // namespace
