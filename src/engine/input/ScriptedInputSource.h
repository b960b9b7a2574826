#pragma once

#include "engine/input/IInputSource.h"
#include "engine/input/InputTypes.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// Input from a script, for headless runs and tests. Actions are either queued for the next
// frame (Press, Release, Tap, ...) or scheduled for a given frame (Schedule); the first Fill is
// frame 0. Sticks take raw readings and go through the same dead zone and clamp as a gamepad.
class ScriptedInputSource final : public IInputSource {
public:
    static constexpr float DefaultStickDeadZone = 0.15f;

    enum class ActionKind : std::uint8_t { PressKey, ReleaseKey, TapKey, PressButton, ReleaseButton, MoveMouse, SetStick,
                                           PressPad, ReleasePad, TapPad };

    struct Action {
        ActionKind Kind = ActionKind::PressKey;
        Key KeyCode = Key::Escape;
        MouseButton Button = MouseButton::Left;
        Joystick Stick = Joystick::Left;
        GamepadButton Pad = GamepadButton::A;
        // Mouse position in window pixels, or the stick's raw reading.
        glm::vec2 Value{0.0f};
    };

    explicit ScriptedInputSource(float stickDeadZone = DefaultStickDeadZone);

    // Applies every action due by this frame, in the order given, then counts the frame.
    void Fill(InputState& state) override;

    // Runs action in frame (a frame already filled means the next one).
    void Schedule(std::int64_t frame, const Action& action);

    void Press(Key key);
    void Release(Key key);
    // Press and release within the next frame: down that frame, not held after it.
    void Tap(Key key);
    void PressMouse(MouseButton button);
    void ReleaseMouse(MouseButton button);
    void MoveMouse(glm::vec2 windowPixels);
    // A raw stick reading (any length); the state receives it after dead zone and clamp.
    void SetStick(Joystick stick, glm::vec2 raw);
    void PressPad(GamepadButton button);
    void ReleasePad(GamepadButton button);
    // Press and release within the next frame, as Tap.
    void TapPad(GamepadButton button);

    // Frames filled so far.
    [[nodiscard]] std::int64_t FrameCount() const { return _frame; }

private:
    struct Scheduled {
        std::int64_t Frame;
        Action What;
    };

    void Apply(const Action& action, InputState& state) const;

    std::vector<Scheduled> _script;
    std::int64_t _frame = 0;
    float _stickDeadZone;
};

} // namespace Engine
