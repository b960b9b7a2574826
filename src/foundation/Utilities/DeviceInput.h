#pragma once

namespace Engine {
class Runtime;
}

namespace Zelvorin {

// The device's back key, where the game listens to it.
struct DeviceInput {
    // True when the back key (Escape) went down this frame, but only in a development run
    // (--dev) or on a phone (--mobile, standing in for Android); false otherwise, and false when
    // the runtime has no platform or input service.
    [[nodiscard]] static bool BackButtonPressed(const Engine::Runtime& runtime);
};

} // namespace Zelvorin
