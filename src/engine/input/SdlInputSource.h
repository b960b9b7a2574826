#pragma once

#include "engine/input/IInputSource.h"
#include "engine/input/InputTypes.h"

#include <glm/vec2.hpp>

#include <memory>

namespace Engine {

// Input from SDL: keyboard, mouse, the first connected gamepad and touch.
//
// Wiring: the window module owns SDL_Init and pumps SDL's events. For every event it pumps it
// calls HandleEvent with a pointer to the SDL_Event (this header stays free of SDL types);
// the source keeps the events in order until the next Fill, so a key pressed and released
// within one frame still reads as down in that frame. Gamepad sticks are read from SDL's state
// at Fill, after the pump. The source itself starts SDL's game-controller subsystem (and stops
// it again); without one it simply reads no gamepad.
//
// Sticks: a finger that lands on the left half of the window drives the Left stick, one on the
// right half the Right stick, each around the point where it landed (a floating stick). With no
// finger on a stick, the gamepad's matching stick drives it, through a dead zone.
//
// Gamepads come and go while the game runs: SDL's controller-added and -removed events open
// and close them. The first one connected is the one in use; its buttons (and its triggers,
// as buttons) reach the state. When it goes, what it held is let go and the next one, if
// any, takes over; the keyboard and mouse are not affected.
class SdlInputSource final : public IInputSource {
public:
    struct Settings {
        // Gamepad stick readings below this length count as 0.
        float GamepadDeadZone = 0.2f;
        // A finger this far from where it landed, as a fraction of the window height, is a full push.
        float TouchStickRadius = 0.12f;
        // Touch offsets below this fraction of the radius count as 0.
        float TouchDeadZone = 0.08f;
    };

    // Where a finger-driven stick is, in window pixels, for drawing it.
    struct TouchStickView {
        bool Active = false;
        glm::vec2 Origin{0.0f};
        glm::vec2 Finger{0.0f};
        float Radius = 0.0f;
    };

    SdlInputSource();
    explicit SdlInputSource(const Settings& settings);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // sdlEvent points to an SDL_Event; events this source does not use are ignored.
    void HandleEvent(const void* sdlEvent);
    void Fill(InputState& state) override;

    [[nodiscard]] TouchStickView TouchStick(Joystick stick) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
