#include "game/menus/MenuWindows.h"

#include "game/core/FadingScreen.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/GameData.h"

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
    const auto* input = GetRuntime().GetService<Engine::InputState>();
    if (input && input->KeyDown(Engine::Key::Escape)) {
        IsShown = false;
        OnBackPressed();
    }
    AfterFade();
}

void SettingsWindow::Show()
{
    IsShown = true;
    Load();
}

void SettingsWindow::Hide()
{
    IsShown = false;
    Save();
}

void SettingsWindow::Load()
{
    const GameData* profile = GameData::Instance;
    if (!profile)
        return;
    if (MusicToggle)
        MusicToggle->SetIsOnWithoutNotify(profile->MusicEnabled);
    if (SoundsToggle)
        SoundsToggle->SetIsOnWithoutNotify(profile->SoundsEnabled);
    if (ShadowsToggle)
        ShadowsToggle->SetIsOnWithoutNotify(profile->ShadowsEnabled);
}

void SettingsWindow::Save()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    if (MusicToggle)
        profile->MusicEnabled = MusicToggle->IsOn();
    if (SoundsToggle)
        profile->SoundsEnabled = SoundsToggle->IsOn();
    if (ShadowsToggle)
        profile->ShadowsEnabled = ShadowsToggle->IsOn();
}

void SettingsWindow::Start() { Load(); }

void SettingsWindow::AfterFade()
{
    if (IsVisible())
        Save();
}

} // namespace Zelvorin::Vostremar
