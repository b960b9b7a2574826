#pragma once

#include "engine/input/InputTypes.h"

#include <cstdint>
#include <optional>

namespace Engine {

class InputState;

// The two families of devices a binding belongs to. The keyboard and the mouse are used
// together, as are a gamepad's buttons and sticks.
enum class InputDevice : std::uint8_t { KeyboardMouse, Gamepad };

// One physical control an action can be bound to: a key, a mouse button, a gamepad button, a
// stick pushed one way (its value is the push along that axis, 0..1) or a stick pushed any way
// (its value is the stick's length). A plain value; None binds nothing.
struct InputBinding {
    enum class Kind : std::uint8_t { None, Key, Mouse, PadButton, StickUp, StickDown, StickLeft, StickRight, StickPushed, Count };

    Kind What = Kind::None;
    std::uint8_t Code = 0; // the Key, MouseButton, GamepadButton or Joystick, by What

    [[nodiscard]] static constexpr InputBinding Of(Key key) { return {Kind::Key, static_cast<std::uint8_t>(key)}; }
    [[nodiscard]] static constexpr InputBinding Of(MouseButton button) { return {Kind::Mouse, static_cast<std::uint8_t>(button)}; }
    [[nodiscard]] static constexpr InputBinding Of(GamepadButton button)
    {
        return {Kind::PadButton, static_cast<std::uint8_t>(button)};
    }
    // A stick pushed towards one side; `toward` is StickUp, StickDown, StickLeft or StickRight.
    [[nodiscard]] static constexpr InputBinding Stick(Joystick stick, Kind toward)
    {
        return {toward, static_cast<std::uint8_t>(stick)};
    }
    [[nodiscard]] static constexpr InputBinding StickPush(Joystick stick)
    {
        return {Kind::StickPushed, static_cast<std::uint8_t>(stick)};
    }

    [[nodiscard]] bool IsNone() const { return What == Kind::None; }
    // False for None and for a code outside its enum.
    [[nodiscard]] bool IsValid() const;
    // The device family of a valid binding (KeyboardMouse for None).
    [[nodiscard]] InputDevice Device() const;
    [[nodiscard]] bool IsStick() const { return What >= Kind::StickUp && What <= Kind::StickPushed; }

    // A stable integer for storing a binding ((What << 8) | Code; None is 0). FromStored gives
    // back the binding, or nullopt for a number that is not one (an edited or damaged file).
    [[nodiscard]] int ToStored() const { return (static_cast<int>(What) << 8) | Code; }
    [[nodiscard]] static std::optional<InputBinding> FromStored(int stored);

    friend bool operator==(const InputBinding&, const InputBinding&) = default;
};

// How far a binding is pushed this frame, 0..1: keys and buttons 0 or 1, a stick direction the
// push along its axis, a pushed stick its length. None and invalid bindings read 0.
[[nodiscard]] float BindingValue(const InputState& input, InputBinding binding);
// Held: a key or button held, or a stick whose squared value is above stickThresholdSquared.
[[nodiscard]] bool BindingHeld(const InputState& input, InputBinding binding, float stickThresholdSquared);
// Down: a key or button pressed since the previous frame, or a stick that crossed the
// threshold since the previous frame.
[[nodiscard]] bool BindingDown(const InputState& input, InputBinding binding, float stickThresholdSquared);

// The first control of the device that went down this frame (keys, then mouse buttons; pad
// buttons, then sticks crossing stickThresholdSquared, in enum order), or nullopt. Used to
// capture a new binding from the player.
[[nodiscard]] std::optional<InputBinding> FirstPressed(const InputState& input, InputDevice device,
                                                       float stickThresholdSquared);

// The printed name of a key whose cap is the same in every language ("W", "7", "F5"), or
// nullopt for keys with a word on them (Escape, Space, the arrows, ...).
[[nodiscard]] std::optional<char const*> KeyCap(Key key);

} // namespace Engine
