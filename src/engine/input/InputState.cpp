/*
 * Keeps the current state of keys, mouse, gamepad buttons and sticks, together with the sticks of
 * the frame before. Update clears the last frame's presses and then lets an IInputSource write the
 * new ones through the Press, Release and Set methods. A held bit lasts until it is released,
 * while a down bit is set only when a control goes from up to held and lasts one frame. Values
 * outside their enum are ignored by the writers and read as not pressed or zero.
 */
#include "engine/input/InputState.h"

#include "engine/input/IInputSource.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

template <class Enum, int Count>
bool InRange(Enum value)
{
    // Cast to unsigned, a negative value becomes a very large one, so a single comparison rejects
    // both ends.
    return static_cast<unsigned>(value) < static_cast<unsigned>(Count);
}

bool IsFinite(glm::vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

void InputState::Update(IInputSource& source)
{
    // Clearing must come before Fill, or the presses just written would be lost.
    BeginFrame();
    source.Fill(*this);
}

void InputState::BeginFrame()
{
    _state.KeysDown.reset();
    _state.ButtonsDown.reset();
    _state.PadButtonsDown.reset();
    _state.FocusLost = false;
    // Sticks are copied, not cleared: a source that writes nothing leaves them where they were,
    // and equal readings in both frames make no new press.
    _previousJoysticks = _state.Joysticks;
}

bool InputState::BackPressed() const
{
    // Built on the down bits, so consuming one of these presses also hides it here.
    return KeyDown(Key::Escape) || PadButtonDown(GamepadButton::Back) || PadButtonDown(GamepadButton::Start);
}

bool InputState::KeyDown(Key key) const
{
    return InRange<Key, KeyCount>(key) && _state.KeysDown.test(static_cast<int>(key));
}

bool InputState::KeyHeld(Key key) const
{
    return InRange<Key, KeyCount>(key) && _state.KeysHeld.test(static_cast<int>(key));
}

float InputState::HorizontalAxis() const
{
    const float right = KeyHeld(Key::D) || KeyHeld(Key::Right) ? 1.0f : 0.0f;
    const float left = KeyHeld(Key::A) || KeyHeld(Key::Left) ? 1.0f : 0.0f;
    // Opposite keys cancel to 0, and holding both keys of one side still gives 1. These keys are
    // fixed and do not follow the ActionMap.
    return right - left;
}

float InputState::VerticalAxis() const
{
    const float up = KeyHeld(Key::W) || KeyHeld(Key::Up) ? 1.0f : 0.0f;
    const float down = KeyHeld(Key::S) || KeyHeld(Key::Down) ? 1.0f : 0.0f;
    return up - down;
}

bool InputState::MouseButtonHeld(MouseButton button) const
{
    return InRange<MouseButton, MouseButtonCount>(button) && _state.ButtonsHeld.test(static_cast<int>(button));
}

bool InputState::MouseButtonDown(MouseButton button) const
{
    return InRange<MouseButton, MouseButtonCount>(button) && _state.ButtonsDown.test(static_cast<int>(button));
}

glm::vec2 InputState::JoystickDirection(Joystick stick) const
{
    return InRange<Joystick, JoystickCount>(stick) ? _state.Joysticks[static_cast<int>(stick)] : glm::vec2(0.0f);
}

glm::vec2 InputState::PreviousJoystickDirection(Joystick stick) const
{
    return InRange<Joystick, JoystickCount>(stick) ? _previousJoysticks[static_cast<int>(stick)] : glm::vec2(0.0f);
}

void InputState::PressKey(Key key)
{
    if (!InRange<Key, KeyCount>(key))
        return;
    const int bit = static_cast<int>(key);
    // Tested before the held bit is set, so repeated presses of a held key make no second down.
    // Setting the held bit first would suppress every press.
    if (!_state.KeysHeld.test(bit))
        _state.KeysDown.set(bit);
    _state.KeysHeld.set(bit);
}

void InputState::ReleaseKey(Key key)
{
    // The down bit stays, so a key pressed and released within one frame is still seen as pressed.
    if (InRange<Key, KeyCount>(key))
        _state.KeysHeld.reset(static_cast<int>(key));
}

// Drops the held bits of keys, mouse and gamepad; this frame's down bits and the sticks stay as
// they are.
void InputState::ReleaseAllKeys()
{
    _state.KeysHeld.reset();
    _state.ButtonsHeld.reset();
    _state.PadButtonsHeld.reset();
}

bool InputState::PadButtonHeld(GamepadButton button) const
{
    return InRange<GamepadButton, GamepadButtonCount>(button) && _state.PadButtonsHeld.test(static_cast<int>(button));
}

bool InputState::PadButtonDown(GamepadButton button) const
{
    return InRange<GamepadButton, GamepadButtonCount>(button) && _state.PadButtonsDown.test(static_cast<int>(button));
}

void InputState::PressPadButton(GamepadButton button)
{
    if (!InRange<GamepadButton, GamepadButtonCount>(button))
        return;
    const int bit = static_cast<int>(button);
    if (!_state.PadButtonsHeld.test(bit))
        _state.PadButtonsDown.set(bit);
    _state.PadButtonsHeld.set(bit);
}

void InputState::ReleasePadButton(GamepadButton button)
{
    if (InRange<GamepadButton, GamepadButtonCount>(button))
        _state.PadButtonsHeld.reset(static_cast<int>(button));
}

void InputState::ReleasePadButtons() { _state.PadButtonsHeld.reset(); }

void InputState::ConsumeKeyDown(Key key)
{
    // Only the press is taken away. The key stays held, so another PressKey before its release
    // does not bring the press back.
    if (InRange<Key, KeyCount>(key))
        _state.KeysDown.reset(static_cast<int>(key));
}

void InputState::ConsumePadButtonDown(GamepadButton button)
{
    if (InRange<GamepadButton, GamepadButtonCount>(button))
        _state.PadButtonsDown.reset(static_cast<int>(button));
}

void InputState::PressMouseButton(MouseButton button)
{
    if (!InRange<MouseButton, MouseButtonCount>(button))
        return;
    const int bit = static_cast<int>(button);
    if (!_state.ButtonsHeld.test(bit))
        _state.ButtonsDown.set(bit);
    _state.ButtonsHeld.set(bit);
}

void InputState::ReleaseMouseButton(MouseButton button)
{
    if (InRange<MouseButton, MouseButtonCount>(button))
        _state.ButtonsHeld.reset(static_cast<int>(button));
}

void InputState::SetMousePosition(glm::vec2 windowPixels)
{
    // A position that is not finite is dropped and the last good one stays.
    if (IsFinite(windowPixels))
        _state.MousePosition = windowPixels;
}

void InputState::SetJoystickDirection(Joystick stick, glm::vec2 direction)
{
    if (InRange<Joystick, JoystickCount>(stick))
        _state.Joysticks[static_cast<int>(stick)] = ClampToUnitLength(direction);
}

glm::vec2 ClampToUnitLength(glm::vec2 v)
{
    // Must come first: a NaN would fail the length comparison below and be returned unchanged.
    if (!IsFinite(v))
        return glm::vec2(0.0f);
    const float squared = glm::dot(v, v);
    // (3, 4) has a squared length of 25 and becomes (0.6, 0.8); vectors of length 1 or less pass
    // unchanged.
    return squared > 1.0f ? v / std::sqrt(squared) : v;
}

glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone)
{
    const glm::vec2 v = ClampToUnitLength(raw);
    // The cap of 0.99 keeps the divisor 1 - zone above zero.
    const float zone = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.99f) : 0.0f;
    const float length = glm::length(v);
    // The second test matters when the zone is 0: a centred stick would otherwise divide by zero
    // below.
    if (length <= zone || length <= 0.0f)
        return glm::vec2(0.0f);
    // Stretches the range beyond the zone back to 0..1, so the value does not jump at the edge.
    // With a zone of 0.2, a push of 0.6 gives 0.4 / 0.8 = 0.5 and a full push stays 1; the
    // direction is kept.
    const float scaled = (length - zone) / (1.0f - zone);
    return v * (scaled / length);
}

void InputState::Restore(const InputSnapshot& snapshot)
{
    // Copies everything, held and down bits included; the position and sticks are then checked
    // again, since a snapshot does not pass through the setters.
    _state = snapshot;
    _state.MousePosition = IsFinite(snapshot.MousePosition) ? snapshot.MousePosition : glm::vec2(0.0f);
    // A stored stick keeps its exact bits when the setter could have written it (a clamped
    // length may round a hair above 1); anything longer or not finite is clamped.
    for (int i = 0; i < JoystickCount; ++i) {
        const glm::vec2 stick = snapshot.Joysticks[i];
        const bool written = IsFinite(stick) && glm::dot(stick, stick) <= 1.0f + 1e-5f;
        _state.Joysticks[i] = written ? stick : ClampToUnitLength(stick);
    }
}

} // namespace Engine
