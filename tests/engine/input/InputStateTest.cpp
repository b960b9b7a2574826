/*
 * Checks how InputState turns raw input into held controls, one-frame presses, axes, stick
 * directions and a pointer position. A ScriptedInputSource plays the part of the devices: a test
 * sets what is pressed, and each Update reads it as one frame. Some tests call the state's own
 * setters instead, to reach values and codes outside the valid range. A snapshot carries one
 * state's readings into another, and Restore replaces unusable numbers on the way in.
 */
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <initializer_list>
#include <limits>

namespace {

using Engine::GamepadButton;
using Engine::InputState;
using Engine::Joystick;
using Engine::Key;
using Engine::MouseButton;
using Engine::ScriptedInputSource;

TEST(InputState, KeyboardAxesFromWasdAndArrows)
{
    struct Case {
        std::initializer_list<Key> Held;
        float Horizontal;
        float Vertical;
    };
    // Opposite keys cancel out, and two keys for the same direction count once: D with Right gives
    // 1, not 2. The axes are independent, so W with A reads -1 and 1 and is not scaled to unit
    // length.
    const Case cases[] = {
        {{}, 0.0f, 0.0f},
        {{Key::D}, 1.0f, 0.0f},
        {{Key::Left}, -1.0f, 0.0f},
        {{Key::W, Key::A}, -1.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
        {{Key::A, Key::D}, 0.0f, 0.0f},
        {{Key::W, Key::S, Key::Right}, 1.0f, 0.0f},
        {{Key::D, Key::Right, Key::Up, Key::W}, 1.0f, 1.0f},
        {{Key::Q, Key::E}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        InputState state;
        ScriptedInputSource script;
        for (Key key : c.Held)
            script.Press(key);
        state.Update(script);
        EXPECT_EQ(state.HorizontalAxis(), c.Horizontal);
        EXPECT_EQ(state.VerticalAxis(), c.Vertical);
    }
}

TEST(InputState, KeyDownIsOnlyTheFirstFrameOfAPress)
{
    InputState state;
    ScriptedInputSource script;
    script.Press(Key::Space);
    state.Update(script);
    EXPECT_TRUE(state.KeyDown(Key::Space));
    EXPECT_TRUE(state.KeyHeld(Key::Space));

    script.Press(Key::Space); // key repeat while held is no new press
    state.Update(script);
    EXPECT_FALSE(state.KeyDown(Key::Space));
    EXPECT_TRUE(state.KeyHeld(Key::Space));

    script.Release(Key::Space);
    state.Update(script);
    EXPECT_FALSE(state.KeyDown(Key::Space));
    EXPECT_FALSE(state.KeyHeld(Key::Space));

    script.Press(Key::Space);
    state.Update(script);
    EXPECT_TRUE(state.KeyDown(Key::Space)) << "a new press after a release is down again";
}

TEST(InputState, TapWithinOneFrameAndScheduledBackKey)
{
    InputState state;
    ScriptedInputSource script;
    // Frames count from zero, so the tap comes with the third Update. A tap leaves the key unheld,
    // which the loop checks even in the frame that reports it as pressed.
    script.Schedule(2, {.Kind = ScriptedInputSource::ActionKind::TapKey, .KeyCode = Key::Escape,
                        .Button = MouseButton::Left, .Stick = Joystick::Left, .Value = {}});
    std::vector<bool> back;
    for (int frame = 0; frame < 4; ++frame) {
        state.Update(script);
        back.push_back(state.BackPressed());
        EXPECT_FALSE(state.KeyHeld(Key::Escape));
    }
    EXPECT_EQ(back, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(script.FrameCount(), 4);
}

// Gamepad buttons read as keys do, and a press the menus consumed stays held.
TEST(InputState, GamepadButtonsHaveEdgesAndAConsumedPressStaysHeld)
{
    InputState state;
    ScriptedInputSource script;
    script.PressPad(GamepadButton::A);
    script.TapPad(GamepadButton::B);
    state.Update(script);
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::A));
    EXPECT_TRUE(state.PadButtonHeld(GamepadButton::A));
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::B)) << "a tap is down for one frame";
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::B));
    state.ConsumePadButtonDown(GamepadButton::A);
    EXPECT_FALSE(state.PadButtonDown(GamepadButton::A));
    EXPECT_TRUE(state.PadButtonHeld(GamepadButton::A));

    // The script still holds A, but that must not bring the consumed press back: holding on is not
    // a new press.
    state.Update(script);
    EXPECT_FALSE(state.PadButtonDown(GamepadButton::A));
    EXPECT_FALSE(state.PadButtonDown(GamepadButton::B));
    // This clears the state, not the script, which still has A pressed; the check therefore comes
    // before any further Update.
    state.ReleaseAllKeys();
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::A)) << "letting go of everything includes the pads";
    state.PressPadButton(GamepadButton::Count);
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::Count));
}

TEST(InputState, MouseButtonsHaveEdgesAndPositionIsKept)
{
    InputState state;
    ScriptedInputSource script;
    script.MoveMouse({320.0f, 200.0f});
    script.PressMouse(MouseButton::Left);
    state.Update(script);
    EXPECT_TRUE(state.MouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(state.MouseButtonHeld(MouseButton::Left));
    EXPECT_FALSE(state.MouseButtonHeld(MouseButton::Right));

    // One bad coordinate rejects the whole position: y stays 200 although the 1 would be usable.
    script.MoveMouse({std::numeric_limits<float>::quiet_NaN(), 1.0f});
    state.Update(script);
    EXPECT_FALSE(state.MouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(state.MouseButtonHeld(MouseButton::Left));
    EXPECT_EQ(state.MousePosition(), glm::vec2(320.0f, 200.0f)) << "a non-finite position is ignored";

    script.ReleaseMouse(MouseButton::Left);
    state.Update(script);
    EXPECT_FALSE(state.MouseButtonHeld(MouseButton::Left));
}

TEST(InputState, SticksAreClampedToUnitLengthAfterTheDeadZone)
{
    struct Case {
        glm::vec2 Raw;
        glm::vec2 Expected;
    };
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Dead zone 0.15: lengths up to 0.15 read 0, then 0.15..1 maps onto 0..1.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.1f, 0.1f}, {0.0f, 0.0f}},
        {{0.15f, 0.0f}, {0.0f, 0.0f}},
        {{0.575f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{2.0f, 0.0f}, {1.0f, 0.0f}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{nan, 0.5f}, {0.0f, 0.0f}},
    };
    // 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. (0.1, 0.1) has length 0.141 and so falls inside the
    // dead zone. (3, 4) has length 5 and is cut to 1 with its direction kept, giving (0.6, 0.8). A
    // NaN in one axis zeroes both.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "raw " << c.Raw.x << ", " << c.Raw.y);
        InputState state;
        ScriptedInputSource script;
        script.SetStick(Joystick::Right, c.Raw);
        state.Update(script);
        const glm::vec2 got = state.JoystickDirection(Joystick::Right);
        EXPECT_NEAR(got.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.Expected.y, 1e-5f);
        // Just the right stick was set, so a reading here would mean the two sticks are mixed up.
        EXPECT_EQ(state.JoystickDirection(Joystick::Left), glm::vec2(0.0f));
    }
}

TEST(InputState, NoStickReadingIsLongerThanOne)
{
    InputState state;
    for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
        for (float y = -3.0f; y <= 3.0f; y += 0.25f) {
            // Set directly, without a source's dead zone, so the state itself has to do the
            // clamping; the corner (3, 3) has length about 4.24. The second check asks the dead
            // zone function on its own. The small allowance in both is for rounding.
            state.SetJoystickDirection(Joystick::Left, {x, y});
            EXPECT_LE(glm::length(state.JoystickDirection(Joystick::Left)), 1.0f + 1e-6f) << x << ", " << y;
            EXPECT_LE(glm::length(Engine::ApplyStickDeadZone({x, y}, 0.2f)), 1.0f + 1e-6f) << x << ", " << y;
        }
    }
}

TEST(InputState, OutOfRangeCodesAreIgnored)
{
    // Both directions are covered: presses with codes past the end of their enum are dropped, and
    // queries with such codes answer unpressed or zero.
    InputState state;
    state.PressKey(Key::Count);
    state.PressKey(static_cast<Key>(200));
    state.PressMouseButton(MouseButton::Count);
    state.SetJoystickDirection(Joystick::Count, {1.0f, 0.0f});
    EXPECT_FALSE(state.KeyHeld(static_cast<Key>(200)));
    EXPECT_FALSE(state.MouseButtonHeld(MouseButton::Count));
    EXPECT_EQ(state.JoystickDirection(Joystick::Count), glm::vec2(0.0f));
}

// A snapshot put back into another state reads the same in every query, edges included, and a
// snapshot that no source could have written (from a damaged file) is made safe.
TEST(InputState, ASnapshotRestoredReadsTheSameAndBadValuesAreMadeSafe)
{
    InputState played;
    ScriptedInputSource source;
    source.Press(Key::W);
    source.Tap(Key::Escape);
    source.PressMouse(MouseButton::Right);
    source.MoveMouse({321.5f, 99.25f});
    source.SetStick(Joystick::Left, {3.0f, 4.0f});
    played.Update(source);

    InputState restored;
    restored.Restore(played.Snapshot());
    // Comparing snapshots covers what is stored; the queries below show that new presses come
    // across too, so the restored state still reports W and Escape as just pressed.
    EXPECT_TRUE(restored.Snapshot() == played.Snapshot());
    EXPECT_TRUE(restored.KeyDown(Key::W) && restored.KeyHeld(Key::W) && restored.BackPressed());
    EXPECT_EQ(restored.VerticalAxis(), 1.0f);
    EXPECT_TRUE(restored.MouseButtonDown(MouseButton::Right));
    EXPECT_EQ(restored.MousePosition(), glm::vec2(321.5f, 99.25f));
    EXPECT_EQ(restored.JoystickDirection(Joystick::Left), played.JoystickDirection(Joystick::Left));

    Engine::InputSnapshot bad;
    bad.MousePosition = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
    bad.Joysticks[1] = {30.0f, 40.0f};
    bad.Joysticks[0] = {std::numeric_limits<float>::infinity(), 0.0f};
    // The restored state held a valid position until now. Unlike a bad mouse move, which keeps the
    // last position, a bad position in a snapshot becomes zero. (30, 40) is finite, so it is
    // shortened to unit length, while the infinite stick reads zero.
    restored.Restore(bad);
    EXPECT_EQ(restored.MousePosition(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::length(restored.JoystickDirection(Joystick::Right)), 1.0f, 1e-5f);
    EXPECT_EQ(restored.JoystickDirection(Joystick::Left), glm::vec2(0.0f));
}

} // namespace
