/*
 * Fades an in-run screen: each frame the derived screen acts first, then the canvas alpha takes
 * one step towards what IsShown asks for.
 */
#include "game/core/FadingScreen.h"

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/ControlBindings.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

float StepOverlayFade(float alpha, bool shown, float unscaledDeltaSeconds)
{
    const float target = shown ? 1.0f : 0.0f;
    alpha += std::clamp(unscaledDeltaSeconds * 10.0f, 0.0f, 1.0f) * (target - alpha);
    return std::clamp(alpha + unscaledDeltaSeconds * 0.01f * (shown ? 1.0f : -1.0f), 0.0f, 1.0f);
}

void FadingScreen::OnAuthoring() { Fade = Object().GetComponent<CanvasGroupController>(); }

bool FadingScreen::IsVisible() const { return Fade && Fade->IsVisible(); }

void FadingScreen::Awake() { EcsInjector::AddInjection(this); }

void FadingScreen::OnDestroy() { EcsInjector::RemoveInjection(this); }

void FadingScreen::Update()
{
    // Runs first so that a Show or Hide made there already steers this frame's step.
    BeforeFade();
    if (Fade)
        Fade->SetAlpha(StepOverlayFade(Fade->Alpha(), IsShown, GetTime().UnscaledDeltaTime()));
}

bool FadingScreen::BackPressed() const { return BackKeyPressed(GetRuntime()); }

bool FadingScreen::PausePressed() const { return ActionPressed(GetRuntime(), ControlAction::Pause); }

} // namespace Zelvorin::Vostremar
