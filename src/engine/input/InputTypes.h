#pragma once

#include <cstdint>

namespace Engine {

// Keys by their position on a US keyboard (WASD stays under the left hand on any layout).
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Enter, Space, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
    Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr int KeyCount = static_cast<int>(Key::Count);

// Mouse buttons in the game's numbering: 0 left, 1 right, 2 middle.
enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

inline constexpr int MouseButtonCount = static_cast<int>(MouseButton::Count);

// The two on-screen joysticks: Left moves the character, Right aims it.
enum class Joystick : std::uint8_t { Left, Right, Count };

inline constexpr int JoystickCount = static_cast<int>(Joystick::Count);

// A gamepad's buttons in SDL's standard layout (A at the bottom of the four face buttons, as on
// an Xbox pad). The triggers count as buttons once pulled past half way.
enum class GamepadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, LeftTrigger, RightTrigger,
    Count
};

inline constexpr int GamepadButtonCount = static_cast<int>(GamepadButton::Count);

} // namespace Engine
