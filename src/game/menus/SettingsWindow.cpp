// The window's controls and the profile settings they stand for are two tables, so Load and
// Save walk the same pairs and a new control cannot be read without also being written.
#include "game/menus/MenuWindows.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"

#include <array>
#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

struct Switch {
    Engine::Toggle* SettingsWindow::*Toggle;
    bool& (*Flag)(GameData&);
};

struct Volume {
    Engine::Slider* SettingsWindow::*Slider;
    int& (*Percent)(GameData&);
};

constexpr std::array<Switch, SettingsWindow::SwitchCount> Switches {{
    {&SettingsWindow::MusicToggle, [](GameData& profile) -> bool& { return profile.MusicEnabled; }},
    {&SettingsWindow::SoundsToggle, [](GameData& profile) -> bool& { return profile.SoundsEnabled; }},
    {&SettingsWindow::ShadowsToggle, [](GameData& profile) -> bool& { return profile.ShadowsEnabled; }},
    {&SettingsWindow::FullscreenToggle, [](GameData& profile) -> bool& { return profile.Device.Fullscreen; }},
    {&SettingsWindow::VerticalSyncToggle, [](GameData& profile) -> bool& { return profile.Device.VerticalSync; }},
    {&SettingsWindow::FocusPauseToggle, [](GameData& profile) -> bool& { return profile.Device.PauseOnFocusLoss; }},
}};

constexpr std::array<Volume, SettingsWindow::VolumeCount> Volumes {{
    {&SettingsWindow::MasterVolumeSlider, [](GameData& profile) -> int& { return profile.Device.MasterVolume; }},
    {&SettingsWindow::MusicVolumeSlider, [](GameData& profile) -> int& { return profile.Device.MusicVolume; }},
    {&SettingsWindow::EffectsVolumeSlider, [](GameData& profile) -> int& { return profile.Device.EffectsVolume; }},
}};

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
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        _syncedSwitches[i] = Switches[i].Flag(*profile);
        if (Engine::Toggle* toggle = this->*Switches[i].Toggle)
            toggle->SetIsOnWithoutNotify(_syncedSwitches[i]);
    }
    for (std::size_t i = 0; i < Volumes.size(); ++i) {
        _syncedVolumes[i] = Volumes[i].Percent(*profile);
        if (Engine::Slider* slider = this->*Volumes[i].Slider)
            slider->SetValue(static_cast<float>(_syncedVolumes[i]));
    }
    if (LanguageCaption)
        LanguageCaption->Value = profile->Language.Caption();
}

// A control that moved since the two last agreed was changed by the player: the profile takes
// it. Otherwise a profile value that moved was changed elsewhere (F11 switches fullscreen with
// the window open): the control takes it, so the window never writes an old value back.
bool SettingsWindow::TakeControls()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return false;
    bool changed = false;
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        Engine::Toggle* toggle = this->*Switches[i].Toggle;
        bool& flag = Switches[i].Flag(*profile);
        if (toggle && toggle->IsOn() != _syncedSwitches[i]) {
            changed = changed || flag != toggle->IsOn();
            flag = toggle->IsOn();
        } else if (toggle) {
            toggle->SetIsOnWithoutNotify(flag);
        }
        _syncedSwitches[i] = flag;
    }
    for (std::size_t i = 0; i < Volumes.size(); ++i) {
        Engine::Slider* slider = this->*Volumes[i].Slider;
        int& percent = Volumes[i].Percent(*profile);
        const int shown = slider ? static_cast<int>(std::lround(slider->Value())) : percent;
        if (shown != _syncedVolumes[i]) {
            changed = changed || percent != shown;
            percent = shown;
        } else if (slider && shown != percent) {
            slider->SetValue(static_cast<float>(percent));
        }
        _syncedVolumes[i] = percent;
    }
    return changed;
}

bool SettingsWindow::SliderHeld() const
{
    for (const Volume& item : Volumes)
        if (const Engine::Slider* slider = this->*item.Slider; slider && slider->IsPressed())
            return true;
    return false;
}

void SettingsWindow::Save()
{
    _unwritten = TakeControls() || _unwritten;
    if (_unwritten && GameData::Instance) {
        GameData::Instance->Save();
        _unwritten = false;
    }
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
    if (!IsVisible())
        return;
    // A slider being dragged changes the profile with it, so the volume is heard as it moves;
    // the disk is written once it is let go rather than in every frame of the drag.
    _unwritten = TakeControls() || _unwritten;
    if (!SliderHeld())
        Save();
}

} // namespace Zelvorin::Vostremar
