/*
 * Turns key presses and button clicks into calls on components: the two key classes poll in
 * Update, while ButtonProvider holds a click listener between OnEnable and OnDisable.
 */
#include "game/core/InputBindings.h"

#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/DeviceInput.h"

namespace Zelvorin::Vostremar {

bool OnBackButtonPressed::BackPressed(const Engine::Runtime& runtime)
{
    return DeviceInput::BackButtonPressed(runtime);
}

void OnBackButtonPressed::Update()
{
    if (!BackPressed(GetRuntime()))
        return;
    const float now = GetTime().RealtimeSinceStart();
    // With the default of 1.5, presses at 10.0 and 11.4 seconds request a quit; presses exactly
    // 1.5 apart do not.
    if (now - _lastPressTime < DoubleClickMaxTime) {
        if (auto* platform = GetRuntime().GetService<Engine::Platform>())
            platform->RequestQuit();
    }
    _lastPressTime = now;
}

void OnKeyPressed::Update()
{
    const auto* input = GetRuntime().GetService<Engine::InputState>();
    if (!input || !input->KeyDown(Key))
        return;
    OnPressed();
    Pressed.Invoke();
}

void ButtonProvider::OnEnable()
{
    // Zero means no listener is held, so a repeated enable cannot bind the click twice.
    if (Value && _listener == 0)
        _listener = Value->OnClick.AddListener([this] { OnClick(); });
}

void ButtonProvider::OnDisable()
{
    if (Value && _listener != 0)
        Value->OnClick.RemoveListener(_listener);
    _listener = 0;
}

} // namespace Zelvorin::Vostremar
