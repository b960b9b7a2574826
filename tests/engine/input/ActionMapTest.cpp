/*
 * Checks how ActionMap ties controls to the slots of an action and how it reads those actions from
 * an InputState. Some tests change bindings: Rebind swaps with the slot that held the control,
 * while Assign fills an action's slots as given and leaves repeats to RemoveDuplicates. Others
 * feed a state, from a scripted source through Update or by hand after BeginFrame, and ask the map
 * for values, holds and new presses per device. The InputBinding tests cover stored numbers and
 * the search for a newly pressed control.
 */
#include "engine/input/ActionMap.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Engine::ActionMap;
using Engine::GamepadButton;
using Engine::InputBinding;
using Engine::InputDevice;
using Engine::InputState;
using Engine::Joystick;
using Engine::Key;
using Engine::MouseButton;
using Kind = InputBinding::Kind;

// ActionCount sizes the table of defaults and doubles as the first action number that does not
// exist.
enum Action { Up, Fire, Pause, ActionCount };

// The map compares this with the squared push, so half the range is 0.5 * 0.5 = 0.25.
constexpr float Threshold = 0.25f; // a stick counts as held past half its range

// Slots 0 and 1 take keys and mouse buttons, slots 2 and 3 take gamepad controls. No control
// appears twice here, which the swap tests rely on, and some slots stay empty so that binding into
// an empty one can be tried.
ActionMap SmallMap()
{
    std::vector<ActionMap::Slots> defaults(ActionCount);
    defaults[Up] = {InputBinding::Of(Key::W), InputBinding::Of(Key::Up), InputBinding::Stick(Joystick::Left, Kind::StickUp), {}};
    defaults[Fire] = {InputBinding::Of(MouseButton::Left), {}, InputBinding::StickPush(Joystick::Right), {}};
    defaults[Pause] = {InputBinding::Of(Key::Escape), {}, InputBinding::Of(GamepadButton::Start), InputBinding::Of(GamepadButton::Back)};
    return ActionMap(defaults, Threshold);
}

// Sorting by stored number drops the place of a control, so two maps compare equal when they bind
// the same controls in different slots. Repeats are kept, so a control bound twice shows up as a
// difference; empty slots are skipped.
std::vector<InputBinding> BoundControls(const ActionMap& map)
{
    std::vector<InputBinding> bound;
    for (int action = 0; action < map.ActionCount(); ++action)
        for (int slot = 0; slot < ActionMap::SlotCount; ++slot)
            if (!map.Binding(action, slot).IsNone())
                bound.push_back(map.Binding(action, slot));
    std::sort(bound.begin(), bound.end(), [](InputBinding a, InputBinding b) { return a.ToStored() < b.ToStored(); });
    return bound;
}

TEST(ActionMap, RebindingSwapsWithTheSlotThatHeldTheControl)
{
    struct Case {
        const char* Name;
        int Action;
        int Slot;
        InputBinding Binding;
        bool Accepted;
        std::optional<ActionMap::Place> SwappedWith;
        // The slot that must now hold the target's old binding (when swapped).
    };
    // Putting W on Up's slot 1 sends Key::Up to slot 0 of the same action. Putting Escape on
    // Fire's empty slot 1 leaves Pause's slot 0 empty, since the old binding was nothing. Setting
    // the control a slot already holds is accepted without a swap.
    const Case cases[] = {
        {"a key of another action", Fire, 0, InputBinding::Of(Key::W), true, ActionMap::Place {Up, 0}},
        {"the key the slot holds", Up, 0, InputBinding::Of(Key::W), true, std::nullopt},
        {"the action's own other slot", Up, 1, InputBinding::Of(Key::W), true, ActionMap::Place {Up, 0}},
        {"a free key", Fire, 1, InputBinding::Of(Key::Space), true, std::nullopt},
        {"into an empty slot", Fire, 1, InputBinding::Of(Key::Escape), true, ActionMap::Place {Pause, 0}},
        {"a gamepad button of another action", Fire, 2, InputBinding::Of(GamepadButton::Back), true, ActionMap::Place {Pause, 3}},
        {"a stick of another action", Pause, 2, InputBinding::StickPush(Joystick::Right), true, ActionMap::Place {Fire, 2}},
        {"a gamepad button in a keyboard slot", Fire, 0, InputBinding::Of(GamepadButton::A), false, std::nullopt},
        {"a key in a gamepad slot", Fire, 3, InputBinding::Of(Key::Space), false, std::nullopt},
        {"a key that does not exist", Fire, 0, InputBinding {Kind::Key, 200}, false, std::nullopt},
        {"nothing", Fire, 0, InputBinding {}, false, std::nullopt},
        {"a slot that does not exist", Fire, 4, InputBinding::Of(Key::Space), false, std::nullopt},
        {"an action that does not exist", ActionCount, 0, InputBinding::Of(Key::Space), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionMap map = SmallMap();
        // Must be read before the rebind, which replaces it. The last two cases name a slot or an
        // action outside the map, so Binding has to take such numbers too.
        const InputBinding before = map.Binding(c.Action, c.Slot);
        const auto controlsBefore = BoundControls(map);
        const ActionMap::Rebound result = map.Rebind(c.Action, c.Slot, c.Binding);
        EXPECT_EQ(result.Accepted, c.Accepted);
        EXPECT_EQ(result.SwappedWith, c.SwappedWith);
        if (!c.Accepted) {
            EXPECT_TRUE(map.IsDefault()) << "a refused rebind changes nothing";
            continue;
        }
        EXPECT_EQ(map.Binding(c.Action, c.Slot), c.Binding);
        if (c.SwappedWith) {
            EXPECT_EQ(map.Binding(c.SwappedWith->Action, c.SwappedWith->Slot), before) << "the other slot took the old binding";
            EXPECT_EQ(BoundControls(map), controlsBefore) << "a swap keeps every control bound";
        }
        EXPECT_EQ(map.Find(c.Binding), (ActionMap::Place {c.Action, c.Slot})) << "the control is bound once";
    }
}

TEST(ActionMap, ResetPutsEveryDefaultBackAfterAChainOfSwaps)
{
    ActionMap map = SmallMap();
    // W goes to Fire and the left button to Up; then the left button goes to Pause and Escape to
    // Up's slot 0; then Up's two slots change places, leaving Key::Up in slot 0 and Escape in slot
    // 1. The last step trades Pause's Back button for Fire's right stick push.
    ASSERT_TRUE(map.Rebind(Fire, 0, InputBinding::Of(Key::W)).Accepted);
    ASSERT_TRUE(map.Rebind(Pause, 0, InputBinding::Of(MouseButton::Left)).Accepted);
    ASSERT_TRUE(map.Rebind(Up, 1, InputBinding::Of(Key::Escape)).Accepted);
    ASSERT_TRUE(map.Rebind(Pause, 3, InputBinding::StickPush(Joystick::Right)).Accepted);
    EXPECT_FALSE(map.IsDefault());
    EXPECT_EQ(BoundControls(map), BoundControls(SmallMap())) << "swaps only move controls around";
    map.ResetToDefaults();
    EXPECT_TRUE(map.IsDefault());
    EXPECT_EQ(map.Binding(Fire, 0), InputBinding::Of(MouseButton::Left));
    EXPECT_EQ(map.Binding(Pause, 3), InputBinding::Of(GamepadButton::Back));
}

TEST(ActionMap, AssignedDuplicatesFallBackToTheirDefaultOrNothing)
{
    ActionMap map = SmallMap();
    // As a hand-edited profile might say: Fire on W (Up's), Pause on W as well.
    ASSERT_TRUE(map.Assign(Fire, {InputBinding::Of(Key::W), {}, InputBinding::StickPush(Joystick::Right), {}}));
    // Assign checks that a binding suits its slot's device but not whether another action already
    // holds it, so W is now bound three times.
    ASSERT_TRUE(map.Assign(Pause, {InputBinding::Of(Key::W), {}, InputBinding::Of(GamepadButton::Start), {}}));
    EXPECT_FALSE(map.Assign(Pause, {InputBinding::Of(GamepadButton::A), {}, {}, {}})) << "a pad button in a keyboard slot";
    EXPECT_TRUE(map.RemoveDuplicates());
    EXPECT_EQ(map.Binding(Up, 0), InputBinding::Of(Key::W)) << "the first holder keeps it";
    EXPECT_EQ(map.Binding(Fire, 0), InputBinding::Of(MouseButton::Left)) << "back to its default";
    EXPECT_EQ(map.Binding(Pause, 0), InputBinding::Of(Key::Escape));
    EXPECT_FALSE(map.RemoveDuplicates()) << "nothing left to mend";

    // A default already taken by another slot leaves the copy unbound.
    ActionMap taken = SmallMap();
    // Fire's Key::Up repeats Up's slot 1, and Fire's own default, the left button, sits in Up's
    // slot 0. Falling back would make a new duplicate, so the slot ends up empty.
    ASSERT_TRUE(taken.Assign(Up, {InputBinding::Of(MouseButton::Left), InputBinding::Of(Key::Up), {}, {}}));
    ASSERT_TRUE(taken.Assign(Fire, {InputBinding::Of(Key::Up), {}, InputBinding::StickPush(Joystick::Right), {}}));
    EXPECT_TRUE(taken.RemoveDuplicates());
    EXPECT_TRUE(taken.Binding(Fire, 0).IsNone());
    EXPECT_EQ(taken.Binding(Up, 0), InputBinding::Of(MouseButton::Left));
}

TEST(InputBinding, StoredNumbersComeBackAndAnythingElseIsRefused)
{
    const InputBinding bindings[] = {
        {},
        InputBinding::Of(Key::A),
        InputBinding::Of(Key::F12),
        InputBinding::Of(MouseButton::Middle),
        InputBinding::Of(GamepadButton::RightTrigger),
        InputBinding::Stick(Joystick::Right, Kind::StickLeft),
        InputBinding::StickPush(Joystick::Left),
    };
    // The empty binding is in the list too: it has to come back as a present but empty binding,
    // not as a refusal.
    for (const InputBinding binding : bindings) {
        const auto back = InputBinding::FromStored(binding.ToStored());
        ASSERT_TRUE(back) << binding.ToStored();
        EXPECT_EQ(*back, binding);
    }
    // A stored number is the kind shifted up by eight bits, with a code in the low byte. The bad
    // ones are a negative, one beyond sixteen bits, a kind past the last, codes past the end of
    // their kind (key 200, one past the last pad button, stick 2 where sticks are 0 and 1), and 7,
    // a code under kind 0.
    const int bad[] = {-1, 0x10000, (static_cast<int>(Kind::Count) << 8), (static_cast<int>(Kind::Key) << 8) | 200,
                       (static_cast<int>(Kind::PadButton) << 8) | Engine::GamepadButtonCount,
                       (static_cast<int>(Kind::StickUp) << 8) | 2, 7};
    for (const int stored : bad)
        EXPECT_FALSE(InputBinding::FromStored(stored)) << stored;
}

TEST(ActionMap, ReadsKeysButtonsAndSticksPerDevice)
{
    const ActionMap map = SmallMap();
    InputState state;
    Engine::ScriptedInputSource script(0.0f); // no dead zone: the sticks read what is set
    script.Press(Key::Up);
    script.SetStick(Joystick::Left, {0.3f, 0.6f});
    state.Update(script);
    EXPECT_EQ(map.Value(state, Up, InputDevice::KeyboardMouse), 1.0f) << "the alternate key";
    EXPECT_FLOAT_EQ(map.Value(state, Up, InputDevice::Gamepad), 0.6f) << "the stick's push along its axis";
    EXPECT_TRUE(map.Held(state, Up, InputDevice::Gamepad)) << "0.6 squared is past 0.25";
    EXPECT_TRUE(map.Down(state, Up, InputDevice::KeyboardMouse));
    EXPECT_TRUE(map.Down(state, Up, InputDevice::Gamepad)) << "the stick crossed the threshold this frame";

    // The script keeps its keys and sticks until told otherwise, so a second update without a
    // change is a frame of holding.
    state.Update(script);
    EXPECT_FALSE(map.Down(state, Up)) << "still held, no new press";
    EXPECT_TRUE(map.Held(state, Up));

    script.Release(Key::Up);
    script.SetStick(Joystick::Left, {0.0f, -0.9f});
    script.SetStick(Joystick::Right, {0.3f, 0.3f});
    state.Update(script);
    EXPECT_EQ(map.Value(state, Up, InputDevice::KeyboardMouse), 0.0f);
    EXPECT_EQ(map.Value(state, Up, InputDevice::Gamepad), 0.0f) << "pushed down, not up";
    EXPECT_FALSE(map.Held(state, Fire, InputDevice::Gamepad)) << "0.3 each way: 0.18 squared, short of 0.25";
    script.SetStick(Joystick::Right, {0.4f, 0.4f});
    state.Update(script);
    EXPECT_TRUE(map.Held(state, Fire, InputDevice::Gamepad)) << "a pushed stick counts its length: 0.32 > 0.25";
    EXPECT_FALSE(map.Held(state, Fire, InputDevice::KeyboardMouse));

    script.PressMouse(MouseButton::Left);
    state.Update(script);
    EXPECT_TRUE(map.Down(state, Fire, InputDevice::KeyboardMouse));
    EXPECT_FALSE(map.Down(state, Fire, InputDevice::Gamepad)) << "the stick was already past the threshold";
}

TEST(ActionMap, PadButtonsArePressedOncePerPushAndLetGoWithThePad)
{
    const ActionMap map = SmallMap();
    InputState state;
    // No source is used here: BeginFrame ends the new-press marks of the last frame and keeps what
    // is held, and the button is pressed on the state by hand.
    state.BeginFrame();
    state.PressPadButton(GamepadButton::Back);
    EXPECT_TRUE(map.Down(state, Pause, InputDevice::Gamepad)) << "the alternate gamepad slot";
    EXPECT_TRUE(state.BackPressed()) << "a gamepad's Back is the back key";
    state.BeginFrame();
    EXPECT_FALSE(map.Down(state, Pause));
    EXPECT_TRUE(map.Held(state, Pause));
    state.ReleasePadButtons();
    EXPECT_FALSE(map.Held(state, Pause));
    state.PressPadButton(GamepadButton::Count); // out of range: ignored
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::Count));
}

TEST(InputBinding, FirstPressedAnswersOnlyForItsDevice)
{
    InputState state;
    Engine::ScriptedInputSource script(0.0f);
    // The mouse button is pressed first, yet the key is the answer: the search order decides, not
    // the order of pressing.
    script.PressMouse(MouseButton::Right);
    script.Press(Key::F5);
    state.Update(script);
    EXPECT_EQ(Engine::FirstPressed(state, InputDevice::KeyboardMouse, Threshold), InputBinding::Of(Key::F5)) << "keys first";
    EXPECT_FALSE(Engine::FirstPressed(state, InputDevice::Gamepad, Threshold));

    // -0.2 squared is 0.04, below 0.25. The later -0.8 gives 0.64 and comes from below the
    // threshold the frame before, so it counts as a new choice.
    script.SetStick(Joystick::Right, {-0.2f, 0.0f});
    state.Update(script);
    EXPECT_FALSE(Engine::FirstPressed(state, InputDevice::KeyboardMouse, Threshold)) << "held keys are no new press";
    EXPECT_FALSE(Engine::FirstPressed(state, InputDevice::Gamepad, Threshold)) << "a light touch is not a choice";
    script.SetStick(Joystick::Right, {-0.8f, 0.1f});
    state.Update(script);
    EXPECT_EQ(Engine::FirstPressed(state, InputDevice::Gamepad, Threshold), InputBinding::Stick(Joystick::Right, Kind::StickLeft));
    state.BeginFrame();
    state.PressPadButton(GamepadButton::X);
    EXPECT_EQ(Engine::FirstPressed(state, InputDevice::Gamepad, Threshold), InputBinding::Of(GamepadButton::X));
}

} // namespace
