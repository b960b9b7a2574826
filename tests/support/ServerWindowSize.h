#pragma once

#include <glm/vec2.hpp>

namespace VostremarTest {

// The size of an SDL window as the X server has it (which is what is shown), as opposed to
// the size SDL reports; (-1, -1) when the window is not an X11 one. Kept apart from the tests
// so that Xlib's macros stay out of them.
[[nodiscard]] glm::ivec2 ServerWindowSize(void* sdlWindow);

} // namespace VostremarTest
