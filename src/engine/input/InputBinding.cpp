/*
 * Turns a binding, a kind plus a code, into readings of an InputState: how far it is pushed,
 * whether it is held and whether it went down this frame. BindingValue, BindingHeld and
 * BindingDown first check validity through CodeInRange, so a code is cast to its enum only when it
 * fits. Sticks have no recorded press, so theirs is found by comparing this frame's squared push
 * with the previous frame's. FirstPressed runs the same press tests over a whole device to capture
 * a binding, and FromStored rebuilds one from its saved integer.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputState.h"

#include <glm/geometric.hpp>

#include <array>

namespace Engine {
namespace {

using Kind = InputBinding::Kind;

// The meaning of the code depends on the kind, so each kind has its own limit. A kind without a
// case here ends at false and could never be bound.
bool CodeInRange(Kind what, std::uint8_t code)
{
    switch (what) {
    case Kind::Key: return code < KeyCount;
    case Kind::Mouse: return code < MouseButtonCount;
    case Kind::PadButton: return code < GamepadButtonCount;
    case Kind::StickUp:
    case Kind::StickDown:
    case Kind::StickLeft:
    case Kind::StickRight:
    case Kind::StickPushed: return code < JoystickCount;
    case Kind::None:
    case Kind::Count: break;
    }
    return false;
}

// The part of a stick reading a stick binding measures (not yet squared for the push).
float StickPart(glm::vec2 stick, Kind what)
{
    // A push to the opposite side reads 0, not a negative value: a stick at (-0.6, 0.3) gives 0.6
    // for StickLeft, 0.3 for StickUp and 0 for StickRight.
    switch (what) {
    case Kind::StickUp: return stick.y > 0.0f ? stick.y : 0.0f;
    case Kind::StickDown: return stick.y < 0.0f ? -stick.y : 0.0f;
    case Kind::StickRight: return stick.x > 0.0f ? stick.x : 0.0f;
    case Kind::StickLeft: return stick.x < 0.0f ? -stick.x : 0.0f;
    default: return 0.0f;
    }
}

// The squared push of a stick binding: a direction's part squared, or the stick's squared
// length for a stick pushed any way (no square root, so a threshold compares exactly).
float SquaredPush(glm::vec2 stick, Kind what)
{
    // For a stick at (0.6, 0.8), StickPushed gives 0.36 + 0.64 = 1, while StickUp gives only 0.64.
    if (what == Kind::StickPushed)
        return glm::dot(stick, stick);
    const float part = StickPart(stick, what);
    return part * part;
}

// The stick bindings a player can capture: one direction each (a stick pushed any way is a
// binding the game sets up, not one a push can tell apart from a direction).
constexpr std::array<Kind, 4> StickDirections {Kind::StickUp, Kind::StickDown, Kind::StickLeft, Kind::StickRight};

} // namespace

bool InputBinding::IsValid() const { return CodeInRange(What, Code); }

InputDevice InputBinding::Device() const
{
    return What == Kind::PadButton || IsStick() ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
}

std::optional<InputBinding> InputBinding::FromStored(int stored)
{
    // None has to be accepted here, because IsValid rejects it further down.
    if (stored == 0)
        return InputBinding {};
    if (stored < 0 || stored > 0xffff)
        return std::nullopt;
    // The high byte is the kind and the low byte the code: 1025 is 0x0401, so kind 4 (StickUp) and
    // code 1. Numbers 1 to 255 have kind None with a code and are refused by IsValid.
    const InputBinding binding {static_cast<Kind>(stored >> 8), static_cast<std::uint8_t>(stored & 0xff)};
    if (binding.What >= Kind::Count || !binding.IsValid())
        return std::nullopt;
    return binding;
}

float BindingValue(const InputState& input, InputBinding binding)
{
    if (!binding.IsValid())
        return 0.0f;
    switch (binding.What) {
    case Kind::Key: return input.KeyHeld(static_cast<Key>(binding.Code)) ? 1.0f : 0.0f;
    case Kind::Mouse: return input.MouseButtonHeld(static_cast<MouseButton>(binding.Code)) ? 1.0f : 0.0f;
    case Kind::PadButton: return input.PadButtonHeld(static_cast<GamepadButton>(binding.Code)) ? 1.0f : 0.0f;
    case Kind::StickPushed: return glm::length(input.JoystickDirection(static_cast<Joystick>(binding.Code)));
    // Only the four stick directions reach the default, as IsValid has already turned away None
    // and Count.
    default: return StickPart(input.JoystickDirection(static_cast<Joystick>(binding.Code)), binding.What);
    }
}

bool BindingHeld(const InputState& input, InputBinding binding, float stickThresholdSquared)
{
    if (!binding.IsValid())
        return false;
    if (!binding.IsStick())
        return BindingValue(input, binding) > 0.0f;
    // The comparison is strict: with a squared threshold of 0.25, a push of 0.5 is not held, while
    // 0.6 gives 0.36 and is.
    return SquaredPush(input.JoystickDirection(static_cast<Joystick>(binding.Code)), binding.What) > stickThresholdSquared;
}

bool BindingDown(const InputState& input, InputBinding binding, float stickThresholdSquared)
{
    if (!binding.IsValid())
        return false;
    // Buttons and keys use the press recorded by InputState, so a tap released within the same
    // frame still counts.
    switch (binding.What) {
    case Kind::Key: return input.KeyDown(static_cast<Key>(binding.Code));
    case Kind::Mouse: return input.MouseButtonDown(static_cast<MouseButton>(binding.Code));
    case Kind::PadButton: return input.PadButtonDown(static_cast<GamepadButton>(binding.Code));
    default: break;
    }
    const glm::vec2 before = input.PreviousJoystickDirection(static_cast<Joystick>(binding.Code));
    // With a squared threshold of 0.25, going from 0.4 (0.16) to 0.6 (0.36) is a press; staying at
    // 0.6 is not. The stick must drop to the threshold or below before it can press again.
    return BindingHeld(input, binding, stickThresholdSquared) && !(SquaredPush(before, binding.What) > stickThresholdSquared);
}

std::optional<InputBinding> FirstPressed(const InputState& input, InputDevice device, float stickThresholdSquared)
{
    if (device == InputDevice::KeyboardMouse) {
        // When several controls go down in one frame, the lowest enum value wins, and a key wins
        // over a mouse button.
        for (int key = 0; key < KeyCount; ++key)
            if (input.KeyDown(static_cast<Key>(key)))
                return InputBinding::Of(static_cast<Key>(key));
        for (int button = 0; button < MouseButtonCount; ++button)
            if (input.MouseButtonDown(static_cast<MouseButton>(button)))
                return InputBinding::Of(static_cast<MouseButton>(button));
        return std::nullopt;
    }
    for (int button = 0; button < GamepadButtonCount; ++button)
        if (input.PadButtonDown(static_cast<GamepadButton>(button)))
            return InputBinding::Of(static_cast<GamepadButton>(button));
    // A stick already past the threshold in the previous frame is not captured. On a diagonal
    // where two directions cross together, the order of StickDirections decides, so up wins over
    // right.
    for (int stick = 0; stick < JoystickCount; ++stick)
        for (const Kind toward : StickDirections) {
            const InputBinding binding = InputBinding::Stick(static_cast<Joystick>(stick), toward);
            if (BindingDown(input, binding, stickThresholdSquared))
                return binding;
        }
    return std::nullopt;
}

std::optional<char const*> KeyCap(Key key)
{
    static constexpr std::array<char const*, 26> Letters {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::array<char const*, 10> Digits {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static constexpr std::array<char const*, 12> Functions {"F1", "F2", "F3", "F4", "F5", "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};
    const int index = static_cast<int>(key);
    // The offset from the first key of a run picks the name: Key::C is 2 past Key::A and gives
    // "C". This needs each run of the enum to be contiguous and in the table's order. The pointers
    // are to string literals and stay valid.
    if (key >= Key::A && key <= Key::Z)
        return Letters[index - static_cast<int>(Key::A)];
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return Digits[index - static_cast<int>(Key::Digit0)];
    if (key >= Key::F1 && key <= Key::F12)
        return Functions[index - static_cast<int>(Key::F1)];
    return std::nullopt;
}

} // namespace Engine
