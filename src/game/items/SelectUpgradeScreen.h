#pragma once

#include "engine/routines/Routine.h"
#include "engine/ui/UiTypes.h"
#include "game/core/InRunScreen.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Zelvorin {
class CanvasGroupController;
}

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class GameUpgrades;
class SelectModifierUpgradeCard;

// What confirming a pick does besides raising the picked upgrade.
enum class PickFollowUp : std::uint8_t {
    LevelUpRequest, // asks for a level-up: heal, blast, effect and one more random upgrade
    Announce,       // only announces the pick on the HUD: the level-up that opened it is done
};

// The level-up choice: up to three upgrades that can still gain an in-run level, one picked
// and applied. Requests queue up and are shown one after another. The game stands still while
// it is visible (the time-scale system reads IsVisible). Registered for injection while it
// lives; owns its canvas, which goes with it.
class SelectUpgradeScreen final : public InRunScreen {
public:
    static constexpr int CardCount = 3;
    static constexpr float SelectedCardScale = 1.15f;
    static constexpr float NextShowingDelaySeconds = 0.5f;

    std::vector<BaseUpgrade*> SelectUpgradeData; // the upgrades on offer, in card order
    SelectModifierUpgradeCard* SelectedUpgradeCard = nullptr;
    int SelectedUpgradeCardIndex = 1; // 0 left, 1 centre, 2 right
    bool AnyUpgradeSelected = false;  // a card was picked since the screen was filled
    PickFollowUp FollowUp = PickFollowUp::LevelUpRequest;

    // Authoring: the fading controller on this object, the cards below it in order and the
    // scene's upgrades.
    void OnAuthoring() override;
    // Authoring: the widgets that are not scene objects.
    void SetWidgets(Engine::Canvas& canvas, Engine::Button& applyButton, Engine::CanvasGroup& inputReceiver);

    // Requests one showing after delaySeconds of real time; while one is pending or on screen
    // the request only waits its turn (and then comes 0.5 s after the previous one closes).
    void Show(float delaySeconds);
    // Closes the current showing and starts the next queued one, if any.
    void Hide();
    void SelectLeft() { Select(0); }
    void SelectCenter() { Select(1); }
    void SelectRight() { Select(2); }
    // Highlights a card; a card that shows no upgrade cannot be picked.
    void Select(int index);
    // Raises the picked upgrade's in-run level, closes the screen and follows up as FollowUp
    // says. Does nothing unless the screen is shown and a card was picked.
    void ApplySelection();

    // The canvas alpha is above FloatEpsilon::Value.
    [[nodiscard]] bool IsVisible() const override;
    [[nodiscard]] InRunScreenKind Kind() const override { return InRunScreenKind::LevelUpChoice; }
    // Requested showings not yet closed, the one on screen included.
    [[nodiscard]] int QueuedShowings() const { return _queue; }
    [[nodiscard]] const std::array<SelectModifierUpgradeCard*, CardCount>& Cards() const { return _cards; }
    [[nodiscard]] Engine::Button* ApplyButton() const { return _applyUpgradeSelectionButton; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartDelayedShowing(float delaySeconds);
    Engine::Routine DelayedShowing(float delaySeconds);
    // Offers fresh candidates; false (and the showing closed) when none is left.
    bool Fill();
    void ShowCard(SelectModifierUpgradeCard& card, BaseUpgrade& upgrade);
    void Fade(float deltaSeconds);
    void EaseCardScales(float deltaSeconds);

    Engine::CanvasGroup* _graphicRaycaster = nullptr; // takes the screen's presses when enabled
    GameUpgrades* _gameUpgrades = nullptr;
    CanvasGroupController* _canvasGroupController = nullptr;
    std::array<SelectModifierUpgradeCard*, CardCount> _cards {};
    Engine::Button* _applyUpgradeSelectionButton = nullptr;
    Engine::Canvas* _canvas = nullptr;
    int _queue = 0;
    Engine::RoutineId _showing = 0;
    std::array<Engine::UiListenerId, CardCount + 1> _listeners {};
    std::vector<BaseUpgrade*> _candidates;
};

} // namespace Zelvorin::Vostremar
