#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Toggle;
}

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

// The settings window: three switches for the profile's music, sounds and shadows flags,
// written to the profile every frame while the window is visible.
class SettingsWindow final : public MenuWindow {
public:
    Engine::Toggle* MusicToggle = nullptr;
    Engine::Toggle* SoundsToggle = nullptr;
    Engine::Toggle* ShadowsToggle = nullptr;

    void Show();
    void Hide();
    // Each switch <- its profile flag (GameData::Instance; nothing without a profile).
    void Load();
    // Each profile flag <- its switch.
    void Save();

protected:
    void Start() override;
    void OnBackPressed() override { Save(); }
    void AfterFade() override;
};

// The music credits window; its texts are authored in the scene.
class MusicCreditsWindow final : public MenuWindow {
public:
    void Show() { IsShown = true; }
    void Hide() { IsShown = false; }
};

} // namespace Zelvorin::Vostremar
