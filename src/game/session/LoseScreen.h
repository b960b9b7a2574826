#pragma once

#include "game/core/FadingScreen.h"

#include <vector>

namespace Engine {
class CanvasGroup;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameSession;

// The statistics of a lost run, whose groups fade in one after another over Duration seconds
// of real time, in hierarchy order: group i of n reaches full alpha at (i + 1) / n of it.
class LoseScreenPanel final : public Engine::Component {
public:
    std::vector<Engine::CanvasGroup*> CanvasGroups;
    bool IsShown = false;
    float CurrentTime = 0.0f; // seconds, 0..Duration
    float Duration = 4.0f;

    // Authoring: every canvas group below the panel's root widget, inactive ones included.
    void Bind(Engine::Widget& root);

    void Show(bool instant);
    void Hide(bool instant);
    // One frame of the staggered fade.
    void Step(float unscaledDeltaSeconds);

protected:
    void Update() override;
};

// The screen shown when the run is lost; its buttons leave the game scene.
class LoseScreen final : public FadingScreen {
public:
    [[nodiscard]] InRunScreenKind Kind() const override { return InRunScreenKind::Lose; }
    Vostremar::GameSession* GameSession = nullptr;

    // The run's figures, filled when the screen is shown.
    Engine::Text* _maxLevel = nullptr;
    Engine::Text* _collectedExperience = nullptr;
    Engine::Text* _kills = nullptr;
    Engine::Text* _shots = nullptr;
    Engine::Text* _sessionTime = nullptr;
    Engine::Text* _collectedWeapons = nullptr;
    Engine::Text* _collectedMoney = nullptr;
    LoseScreenPanel* _loseScreenPanel = nullptr;

    void OnAuthoring() override;

    void Show();
    // Shows the screen after delaySeconds of real time (not at all if the screen goes first).
    void DelayerShow(float delaySeconds);
    // Fills the labels from the run and starts the panel's fade from its beginning.
    void OnShown();

protected:
    void Start() override;
};

} // namespace Zelvorin::Vostremar
