#pragma once

#include "engine/scene/Component.h"

namespace Engine {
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

// The settings window: three switches for the profile's music, sounds and shadows flags and
// the choice of language. A change reaches the profile, and the profile the disk, at once.
class SettingsWindow final : public MenuWindow {
public:
    Engine::Toggle* MusicToggle = nullptr;
    Engine::Toggle* SoundsToggle = nullptr;
    Engine::Toggle* ShadowsToggle = nullptr;
    Engine::Text* LanguageCaption = nullptr; // shows the chosen language

    void Show();
    void Hide();
    // Each switch <- its profile flag (GameData::Instance; nothing without a profile).
    void Load();
    // Each profile flag <- its switch; the profile is written to disk when one changed.
    void Save();
    // Moves the profile to the next offered language, saves it and rebuilds the scene, so that
    // every screen shows its texts in that language; the window opens again over it.
    void NextLanguage();

protected:
    void Start() override;
    void OnBackPressed() override { Save(); }
    void AfterFade() override;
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
