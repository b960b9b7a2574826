#pragma once

#include "game/core/InRunScreen.h"

namespace Zelvorin {
class CanvasGroupController;
}

namespace Zelvorin::Vostremar {

// The overlay fade of the in-run screens: every frame, on real time, the alpha closes
// clamp(10 dt, 0, 1) of the way to 1 (shown) or 0 (hidden), then moves a further 0.01 dt
// towards it, so it reaches exactly 0 or 1.
[[nodiscard]] float StepOverlayFade(float alpha, bool shown, float unscaledDeltaSeconds);

// An in-run screen faded in and out through the canvas controller on its own object. Starts
// hidden. Registered for injection while it lives (the time scale and the drawing read it).
class FadingScreen : public InRunScreen {
public:
    // Authored from the same scene object.
    CanvasGroupController* Fade = nullptr;

    void OnAuthoring() override;

    void Show() { IsShown = true; }
    void Hide() { IsShown = false; }
    // True while the canvas alpha is above FloatEpsilon::Value.
    [[nodiscard]] bool IsVisible() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs first in every frame step, before the fade (a screen's own keys).
    virtual void BeforeFade() {}
    // True when the back key (Escape, a gamepad's Back or Start) went down this frame, on
    // every platform; false while the player is choosing a new binding.
    [[nodiscard]] bool BackPressed() const;
    // True when a control bound to pause went down this frame (Escape by default); false while
    // the player is choosing a new binding.
    [[nodiscard]] bool PausePressed() const;
};

} // namespace Zelvorin::Vostremar
