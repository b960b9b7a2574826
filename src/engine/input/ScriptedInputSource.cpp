/*
 * Plays a list of input actions into an InputState, frame by frame. The public calls wrap their
 * arguments in an Action and pass it to Schedule, which keeps _script sorted by frame. Fill hands
 * the due entries to Apply, drops them and moves _frame on, so an action queued between two Fills
 * lands in the later one.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine {
namespace {

using Action = ScriptedInputSource::Action;
using ActionKind = ScriptedInputSource::ActionKind;

// The builders set just the fields that Apply reads for the given kind; the others keep their
// defaults.
Action KeyAction(ActionKind kind, Key key)
{
    Action action;
    action.Kind = kind;
    action.KeyCode = key;
    return action;
}

Action ButtonAction(ActionKind kind, MouseButton button)
{
    Action action;
    action.Kind = kind;
    action.Button = button;
    return action;
}

Action ValueAction(ActionKind kind, Joystick stick, glm::vec2 value)
{
    Action action;
    action.Kind = kind;
    action.Stick = stick;
    action.Value = value;
    return action;
}

} // namespace

ScriptedInputSource::ScriptedInputSource(float stickDeadZone) : _stickDeadZone(stickDeadZone) {}

void ScriptedInputSource::Fill(InputState& state)
{
    // _script is kept sorted by frame, stable in the order actions were given.
    auto due = _script.begin();
    // The list is sorted, so the first entry of a later frame ends the scan.
    while (due != _script.end() && due->Frame <= _frame)
        ++due;
    for (auto it = _script.begin(); it != due; ++it)
        Apply(it->What, state);
    // Dropped after the loop, because due and the applied entries point into _script; each action
    // runs once.
    _script.erase(_script.begin(), due);
    ++_frame;
}

void ScriptedInputSource::Schedule(std::int64_t frame, const Action& action)
{
    // A past or negative frame becomes the next one to fill: after three Fills _frame is 3, so
    // frame 1 is stored as 3 while 5 stays 5.
    const std::int64_t when = std::max(frame, _frame);
    // upper_bound lands behind entries of the same frame, so a Press followed by a Release of one
    // key is applied in that order.
    const auto at = std::upper_bound(_script.begin(), _script.end(), when,
                                     [](std::int64_t f, const Scheduled& s) { return f < s.Frame; });
    _script.insert(at, Scheduled{when, action});
}

void ScriptedInputSource::Press(Key key)
{
    Schedule(_frame, KeyAction(ActionKind::PressKey, key));
}

void ScriptedInputSource::Release(Key key)
{
    Schedule(_frame, KeyAction(ActionKind::ReleaseKey, key));
}

void ScriptedInputSource::Tap(Key key)
{
    Schedule(_frame, KeyAction(ActionKind::TapKey, key));
}

void ScriptedInputSource::PressMouse(MouseButton button)
{
    Schedule(_frame, ButtonAction(ActionKind::PressButton, button));
}

void ScriptedInputSource::ReleaseMouse(MouseButton button)
{
    Schedule(_frame, ButtonAction(ActionKind::ReleaseButton, button));
}

void ScriptedInputSource::MoveMouse(glm::vec2 windowPixels)
{
    // The stick argument is a filler; Apply ignores it for MoveMouse.
    Schedule(_frame, ValueAction(ActionKind::MoveMouse, Joystick::Left, windowPixels));
}

void ScriptedInputSource::SetStick(Joystick stick, glm::vec2 raw)
{
    Schedule(_frame, ValueAction(ActionKind::SetStick, stick, raw));
}

void ScriptedInputSource::PressPad(GamepadButton button)
{
    Action action;
    action.Kind = ActionKind::PressPad;
    action.Pad = button;
    Schedule(_frame, action);
}

void ScriptedInputSource::ReleasePad(GamepadButton button)
{
    Action action;
    action.Kind = ActionKind::ReleasePad;
    action.Pad = button;
    Schedule(_frame, action);
}

void ScriptedInputSource::TapPad(GamepadButton button)
{
    Action action;
    action.Kind = ActionKind::TapPad;
    action.Pad = button;
    Schedule(_frame, action);
}

void ScriptedInputSource::Apply(const Action& action, InputState& state) const
{
    switch (action.Kind) {
    case ActionKind::PressKey: state.PressKey(action.KeyCode); break;
    case ActionKind::ReleaseKey: state.ReleaseKey(action.KeyCode); break;
    case ActionKind::TapKey:
        // Press comes first: the other order would leave the key held after the frame.
        state.PressKey(action.KeyCode);
        state.ReleaseKey(action.KeyCode);
        break;
    case ActionKind::PressButton: state.PressMouseButton(action.Button); break;
    case ActionKind::ReleaseButton: state.ReleaseMouseButton(action.Button); break;
    case ActionKind::MoveMouse: state.SetMousePosition(action.Value); break;
    case ActionKind::SetStick:
        // The dead zone acts at playback: with the default 0.15, a raw (0.1, 0) reaches the state
        // as (0, 0).
        state.SetJoystickDirection(action.Stick, ApplyStickDeadZone(action.Value, _stickDeadZone));
        break;
    case ActionKind::PressPad: state.PressPadButton(action.Pad); break;
    case ActionKind::ReleasePad: state.ReleasePadButton(action.Pad); break;
    case ActionKind::TapPad:
        state.PressPadButton(action.Pad);
        state.ReleasePadButton(action.Pad);
        break;
    }
}

} // namespace Engine
