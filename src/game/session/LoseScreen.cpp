/*
 * Fills the lose screen with the run's figures and fades its groups in one after another.
 * LoseScreen starts the fade by resetting the panel's time and flag, and the panel's own Update
 * then advances it.
 */
#include "game/session/LoseScreen.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/SessionFormat.h"

#include <algorithm>
#include <string>

namespace Zelvorin::Vostremar {

namespace {

void SetLabel(Engine::Text* label, std::string text)
{
    if (label)
        label->Value = std::move(text);
}

} // namespace

void LoseScreenPanel::Bind(Engine::Widget& root)
{
    // Clearing first lets a second Bind replace the groups instead of listing them twice.
    CanvasGroups.clear();
    root.CollectInChildren(CanvasGroups);
}

void LoseScreenPanel::Show(bool instant)
{
    IsShown = true;
    // Only the clock jumps here; the alphas follow at the next Step.
    if (instant)
        CurrentTime = Duration;
}

void LoseScreenPanel::Hide(bool instant)
{
    IsShown = false;
    if (instant)
        CurrentTime = 0.0f;
}

void LoseScreenPanel::Update() { Step(GetTime().UnscaledDeltaTime()); }

void LoseScreenPanel::Step(float unscaledDeltaSeconds)
{
    const float duration = std::max(Duration, 0.0f);
    // Hiding runs the same clock backwards, so a fade reversed halfway continues from where it
    // stood.
    CurrentTime = std::clamp(CurrentTime + (IsShown ? unscaledDeltaSeconds : -unscaledDeltaSeconds), 0.0f, duration);
    // A panel without a duration shows (or hides) all its groups at once.
    const float t = duration > 0.0f ? std::clamp(CurrentTime / duration, 0.0f, 1.0f) : (IsShown ? 1.0f : 0.0f);
    const float n = static_cast<float>(CanvasGroups.size());
    for (std::size_t i = 0; i < CanvasGroups.size(); ++i) {
        // Each group owns a 1/n slice of the fade. With 4 groups and t = 0.375, group 0 is at 1,
        // group 1 at (0.375 - 0.25) / 0.25 = 0.5, and the rest at 0.
        const float alpha = std::clamp((t - static_cast<float>(i) / n) / (1.0f / n), 0.0f, 1.0f);
        if (CanvasGroups[i])
            CanvasGroups[i]->SetAlpha(alpha);
    }
}

void LoseScreen::OnAuthoring()
{
    FadingScreen::OnAuthoring();
    GameSession = GetScene().FindFirst<Vostremar::GameSession>();
}

void LoseScreen::Start()
{
    if (!GameSession)
        GameSession = GetScene().FindFirst<Vostremar::GameSession>();
}

void LoseScreen::Show()
{
    IsShown = true;
    OnShown();
}

void LoseScreen::DelayerShow(float delaySeconds)
{
    // The screen and delay are parameters, not captures, because a coroutine keeps its parameters
    // while captures would die with the temporary lambda.
    StartRoutine([](LoseScreen* screen, float delay) -> Engine::Routine {
        co_await Engine::WaitRealSeconds {delay};
        screen->Show();
    }(this, delaySeconds));
}

void LoseScreen::OnShown()
{
    if (GameSession) {
        const Vostremar::GameSession& run = *GameSession;
        SetLabel(_maxLevel, std::to_string(run.Level));
        SetLabel(_kills, std::to_string(run.Kills));
        SetLabel(_shots, std::to_string(run.Shots));
        SetLabel(_collectedWeapons, std::to_string(run.CollectedWeapons));
        SetLabel(_collectedExperience, SessionFormat::Whole(run.CollectedExperience));
        SetLabel(_collectedMoney, SessionFormat::Money(run.CollectedMoney));
        SetLabel(_sessionTime, SessionFormat::Clock(run.UnscaledTime));
    }
    if (_loseScreenPanel) {
        _loseScreenPanel->CurrentTime = 0.0f;
        _loseScreenPanel->IsShown = true;
    }
}

} // namespace Zelvorin::Vostremar
