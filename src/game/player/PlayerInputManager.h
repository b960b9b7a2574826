#pragma once

#include "engine/input/InputTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {
class InputState;
}

namespace Zelvorin::Vostremar {

// One on-screen stick: the engine's joystick it reads (driven by touch, or by a gamepad's
// matching stick).
struct OnScreenJoystick {
    Engine::Joystick Stick = Engine::Joystick::Left;
};

// The two sticks, and which way the player is steering: with the sticks on a phone (--mobile)
// or while a gamepad is the device in use; with keyboard and mouse otherwise.
class PlayerInputManager final : public Engine::Component {
public:
    OnScreenJoystick MovementJoystick {Engine::Joystick::Left};
    OnScreenJoystick DirectionJoystick {Engine::Joystick::Right};

    // A stick's direction this frame, length at most 1; (0, 0) without input.
    [[nodiscard]] glm::vec2 Direction(const OnScreenJoystick& joystick) const;
    // True on a phone, or on a desktop while the gamepad was the last device used (a stick
    // pushed or a bound gamepad control held since the mouse last moved, a movement key was
    // held or fire was pressed on the keyboard or mouse).
    [[nodiscard]] bool IsMobilePlatform();
    // True on a desktop while the gamepad is the device in use (IsMobilePlatform, not a phone).
    [[nodiscard]] bool UsesGamepad();
    // The input state of the runtime, or null when it has none.
    [[nodiscard]] const Engine::InputState* Input() const;

private:
    bool _gamepadActive = false;
    std::int64_t _checkedFrame = -1;
    glm::vec2 _lastMouse {0.0f};
};

// The sticks' scene objects and their placeholders: hidden on a desktop; on a phone each
// placeholder shows while its stick is not shown.
class PlayerInputUI final : public Engine::Component {
public:
    Engine::ObjectHandle MovementJoystick;
    Engine::ObjectHandle DirectionJoystick;
    Engine::ObjectHandle MovementJoystickPlaceholder;
    Engine::ObjectHandle DirectionJoystickPlaceholder;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Zelvorin::Vostremar
