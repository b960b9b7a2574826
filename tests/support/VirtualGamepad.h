#pragma once

#include <SDL2/SDL.h>

namespace VostremarTest {

// A gamepad that SDL keeps in memory, plugged in when made and pulled out when unplugged or
// destroyed; SDL announces both with the same events a real pad sends. Needs SDL's joystick
// subsystem running (the game's SDL input source starts it).
class VirtualGamepad {
public:
    VirtualGamepad()
    {
        SDL_VirtualJoystickDesc desc {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0)
            _joystick = SDL_JoystickOpen(index);
    }
    ~VirtualGamepad() { Unplug(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    [[nodiscard]] bool Plugged() const { return _joystick != nullptr; }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) { (void)SDL_JoystickSetVirtualAxis(_joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) { (void)SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0); }
    void Unplug()
    {
        if (!_joystick)
            return;
        const SDL_JoystickID instance = SDL_JoystickInstanceID(_joystick);
        SDL_JoystickClose(_joystick);
        _joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance)
                (void)SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* _joystick = nullptr;
};

} // namespace VostremarTest
