#pragma once

#include "engine/input/InputTypes.h"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>

namespace Engine {

class IInputSource;

// Everything the game can read from an InputState, as plain values: what a replay stores per
// frame and puts back. Key and button bits are indexed by the enums' values.
struct InputSnapshot {
    std::bitset<KeyCount> KeysHeld;
    std::bitset<KeyCount> KeysDown;
    std::bitset<MouseButtonCount> ButtonsHeld;
    std::bitset<MouseButtonCount> ButtonsDown;
    std::bitset<GamepadButtonCount> PadButtonsHeld;
    std::bitset<GamepadButtonCount> PadButtonsDown;
    glm::vec2 MousePosition{0.0f};
    std::array<glm::vec2, JoystickCount> Joysticks{};
    // The window lost the keyboard focus since the previous frame (another window took it).
    bool FocusLost = false;

    friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;
};

// What the player is doing this frame, read by the game. Once per frame, before the game's
// per-frame work, the frame loop calls Update with the active input source, which first
// forgets the previous frame's edges and then lets the source write the new frame.
//
// Sources write through the Press/Release/Set calls; the game only reads. A key pressed and
// released between two frames still counts as down in the frame that follows.
class InputState {
public:
    // Starts a new frame: clears the down-this-frame edges, then source.Fill(*this).
    void Update(IInputSource& source);
    // Clears the down-this-frame edges and remembers the sticks as the previous frame's (Update
    // does this; sources never need to).
    void BeginFrame();

    // True in the first frame the key is held (a press since the previous frame).
    [[nodiscard]] bool KeyDown(Key key) const;
    [[nodiscard]] bool KeyHeld(Key key) const;
    // The back key: Escape on a keyboard, the back button on a phone, Back or Start on a gamepad.
    [[nodiscard]] bool BackPressed() const;

    // "Horizontal" is D or Right minus A or Left, "Vertical" W or Up minus S or Down:
    // -1, 0 or 1 each; opposite keys held together cancel.
    [[nodiscard]] float HorizontalAxis() const;
    [[nodiscard]] float VerticalAxis() const;

    // Pointer position in window pixels, origin at the top-left corner, y pointing down.
    [[nodiscard]] glm::vec2 MousePosition() const { return _state.MousePosition; }
    [[nodiscard]] bool MouseButtonHeld(MouseButton button) const;
    [[nodiscard]] bool MouseButtonDown(MouseButton button) const;

    // The on-screen stick's direction: x right, y up (away from the player), length at most 1.
    [[nodiscard]] glm::vec2 JoystickDirection(Joystick stick) const;
    // The stick's direction in the frame before this one (what BeginFrame found), for telling
    // when a push crossed a threshold.
    [[nodiscard]] glm::vec2 PreviousJoystickDirection(Joystick stick) const;

    // The gamepad in use (the first one connected): held, and down for the first frame.
    [[nodiscard]] bool PadButtonHeld(GamepadButton button) const;
    [[nodiscard]] bool PadButtonDown(GamepadButton button) const;

    // True in the first frame after the game's window lost the focus.
    [[nodiscard]] bool FocusLost() const { return _state.FocusLost; }

    // Writers for input sources. Bad enum values and non-finite numbers are ignored.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Lets go of every key, mouse button and gamepad button (the window lost the focus).
    void ReleaseAllKeys();
    // The window lost the focus (an edge, like a key going down).
    void LoseFocus() { _state.FocusLost = true; }
    void PressPadButton(GamepadButton button);
    void ReleasePadButton(GamepadButton button);
    // Lets go of every gamepad button (the gamepad was disconnected).
    void ReleasePadButtons();
    // Takes back this frame's press, keeping the key or button held: a press the menus used
    // does not reach the game as well.
    void ConsumeKeyDown(Key key);
    void ConsumePadButtonDown(GamepadButton button);
    void PressMouseButton(MouseButton button);
    void ReleaseMouseButton(MouseButton button);
    void SetMousePosition(glm::vec2 windowPixels);
    // Stores direction shortened to length 1 if it is longer.
    void SetJoystickDirection(Joystick stick, glm::vec2 direction);

    // The whole state, and putting a whole state back (replays). Restore keeps the values as
    // they are, except that a non-finite pointer becomes (0, 0) and a stick longer than 1 is
    // shortened.
    [[nodiscard]] InputSnapshot Snapshot() const { return _state; }
    void Restore(const InputSnapshot& snapshot);

private:
    InputSnapshot _state;
    std::array<glm::vec2, JoystickCount> _previousJoysticks{};
};

// Shortens v to length 1 if it is longer; non-finite input gives (0, 0).
[[nodiscard]] glm::vec2 ClampToUnitLength(glm::vec2 v);

// A radial dead zone for a physical stick: lengths below deadZone give (0, 0); above it the
// length is rescaled so the output still runs smoothly from 0 to 1. Clamped to length 1.
[[nodiscard]] glm::vec2 ApplyStickDeadZone(glm::vec2 raw, float deadZone);

} // namespace Engine
