#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace Engine {
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Zelvorin {
class CanvasGroupController;
}

namespace Zelvorin::Vostremar {

// A menu window faded in and out on real time through a canvas controller, closed by the back
// key (Escape). Starts hidden.
class MenuWindow : public Engine::Component {
public:
    bool IsShown = false;

    // Authoring: the controller of the window's canvas.
    void Bind(CanvasGroupController* canvasGroupController) { _canvasGroupController = canvasGroupController; }

    // True while the canvas alpha is above FloatEpsilon::Value.
    [[nodiscard]] bool IsVisible() const;

protected:
    void Update() override;
    // Runs after the fade when the back key went down this frame (IsShown is already false).
    virtual void OnBackPressed() {}
    // Runs last in every frame.
    virtual void AfterFade() {}

private:
    CanvasGroupController* _canvasGroupController = nullptr;
};

// The settings window: the master, music and effects volumes, the music and sound switches
// (mutes), shadows, fullscreen, vertical sync, pausing when the window loses focus and the
// choice of language. A change reaches the profile, and the profile the disk, at once.
class SettingsWindow final : public MenuWindow {
public:
    static constexpr std::size_t SwitchCount = 6; // the switches and sliders below
    static constexpr std::size_t VolumeCount = 3;

    Engine::Slider* MasterVolumeSlider = nullptr; // 0..100, whole percents
    Engine::Slider* MusicVolumeSlider = nullptr;
    Engine::Slider* EffectsVolumeSlider = nullptr;
    Engine::Toggle* MusicToggle = nullptr;
    Engine::Toggle* SoundsToggle = nullptr;
    Engine::Toggle* ShadowsToggle = nullptr;
    Engine::Toggle* FullscreenToggle = nullptr;
    Engine::Toggle* VerticalSyncToggle = nullptr;
    Engine::Toggle* FocusPauseToggle = nullptr;
    Engine::Text* LanguageCaption = nullptr; // shows the chosen language; null where it is not offered
    std::vector<const MenuWindow*> Opened;   // authored: the windows its buttons open

    void Show();
    void Hide();
    // Each switch and slider <- its profile setting (GameData::Instance; nothing without a profile).
    void Load();
    // Each profile setting <- its switch or slider; the profile is written to disk when one
    // changed (while the window is up, a slider being dragged is written when it is let go).
    void Save();
    // Moves the profile to the next offered language, saves it and rebuilds the scene, so that
    // every screen shows its texts in that language; the window opens again over it.
    void NextLanguage();

protected:
    void Start() override;
    void OnBackPressed() override { Save(); }
    void AfterFade() override;

private:
    // Brings the controls and the profile together in memory: a control the player moved sets
    // its setting, a setting changed elsewhere (F11) moves its control. True when the player
    // changed a setting.
    bool TakeControls();
    [[nodiscard]] bool SliderHeld() const;

    bool _unwritten = false; // the profile in memory holds changes the disk does not yet have
    // The value of each switch and slider (in the window's tables' order) that the control
    // and the profile last agreed on.
    std::array<bool, SwitchCount> _syncedSwitches {};
    std::array<int, VolumeCount> _syncedVolumes {};
};

// Asks before the game quits (the desktop's back key or Quit button on the start screen).
class QuitWindow final : public MenuWindow {
public:
    void Show() { IsShown = true; }
    void Hide() { IsShown = false; }
    // Asks the app to end after this frame.
    void Quit();
};

// The music credits window; its texts are authored in the scene.
class MusicCreditsWindow final : public MenuWindow {
public:
    void Show() { IsShown = true; }
    void Hide() { IsShown = false; }
};

} // namespace Zelvorin::Vostremar
