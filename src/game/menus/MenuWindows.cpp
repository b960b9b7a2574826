#include "game/menus/MenuWindows.h"

#include "game/core/FadingScreen.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/ControlBindings.h"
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
    if (BackKeyPressed(GetRuntime())) {
        IsShown = false;
        OnBackPressed();
    }
    AfterFade();
}

namespace {

// Set when a language change rebuilds the menu, so that the new settings window opens at once.
bool g_reopenSettings = false;

} // namespace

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
    if (LanguageCaption)
        LanguageCaption->Value = profile->Language.Caption();
}

void SettingsWindow::Save()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    bool changed = false;
    const auto take = [&changed](const Engine::Toggle* toggle, bool& flag) {
        if (toggle && toggle->IsOn() != flag) {
            flag = toggle->IsOn();
            changed = true;
        }
    };
    take(MusicToggle, profile->MusicEnabled);
    take(SoundsToggle, profile->SoundsEnabled);
    take(ShadowsToggle, profile->ShadowsEnabled);
    if (changed)
        profile->Save();
}

void SettingsWindow::NextLanguage()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    Save();
    profile->Language = profile->Language.Next();
    profile->Language.Apply();
    profile->Save();
    g_reopenSettings = true;
    (void)GetRuntime().LoadScene(GetRuntime().ActiveSceneIndex());
}

void QuitWindow::Quit()
{
    if (auto* platform = GetRuntime().GetService<Engine::Platform>())
        platform->RequestQuit();
}

void SettingsWindow::Start()
{
    Load();
    if (g_reopenSettings) {
        g_reopenSettings = false;
        IsShown = true;
    }
}

void SettingsWindow::AfterFade()
{
    if (IsVisible())
        Save();
}

} // namespace Zelvorin::Vostremar
