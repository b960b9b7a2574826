/*
 * Asks the X server itself for a window's size, through the native handles SDL gives, and returns
 * -1, -1 when it cannot.
 */
#include "support/ServerWindowSize.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace VostremarTest {

glm::ivec2 ServerWindowSize(void* sdlWindow)
{
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct.
    SDL_VERSION(&info.version);
    if (sdlWindow == nullptr || SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return {-1, -1};
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
        return {-1, -1};
    return {attributes.width, attributes.height};
}

} // namespace VostremarTest
