/*
 * Fades a menu window's canvas toward its shown flag once a frame and lets the back key clear that
 * flag. The fade steps before the key is read, so a window closed by the key begins to fade out on
 * the next frame and counts as visible until its alpha has run down.
 */
#include "game/menus/MenuWindows.h"

#include "game/core/FadingScreen.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/ControlBindings.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

bool MenuWindow::IsVisible() const
{
    return _canvasGroupController && _canvasGroupController->Alpha() > FloatEpsilon::Value;
}

void MenuWindow::Update()
{
    if (_canvasGroupController) {
        const float alpha = _canvasGroupController->Alpha();
        _canvasGroupController->SetAlpha(StepOverlayFade(alpha, IsShown, GetTime().UnscaledDeltaTime()));
    }
    if (BackKeyPressed(GetRuntime())) {
        IsShown = false;
        OnBackPressed();
    }
    AfterFade();
}

void QuitWindow::Quit()
{
    if (auto* platform = GetRuntime().GetService<Engine::Platform>())
        platform->RequestQuit();
}

} // namespace Zelvorin::Vostremar
