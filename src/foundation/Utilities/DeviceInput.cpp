/*
 * Reports the back key from the runtime's input service, limited to certain builds and devices.
 */
#include "foundation/Utilities/DeviceInput.h"

#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

namespace Zelvorin {

bool DeviceInput::BackButtonPressed(const Engine::Runtime& runtime)
{
    const auto* platform = runtime.GetService<Engine::Platform>();
    const auto* input = runtime.GetService<Engine::InputState>();
    if (!platform || !input)
        return false;
    // Returns early only when both are false, so either a development build or a mobile device is
    // enough.
    if (!platform->IsDevelopmentBuild() && !platform->IsMobile())
        return false;
    return input->BackPressed();
}

} // namespace Zelvorin
