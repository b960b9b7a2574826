// The screen follows a small queue: Show only counts a request while one is pending or on
// screen, and every Hide starts the next one 0.5 s later. Everything here runs on real time,
// since the game stands still behind the screen.
//
// Beyond the plain flow the screen refuses what its buttons cannot express: picking a card
// with no upgrade, applying without a pick, and applying twice while it fades out (the apply
// button stays clickable for a few frames after Hide). Each of those would otherwise raise a
// level the player did not choose or close a showing twice.
#include "game/items/SelectUpgradeScreen.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/ArrayEx.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/HudMessages.h"
#include "game/core/RequestComponents.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/GameUpgrades.h"
#include "game/items/LevelIndicatorLayout.h"
#include "game/items/SelectModifierUpgradeCard.h"
#include "game/core/GameIcons.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void SelectUpgradeScreen::OnAuthoring()
{
    _canvasGroupController = Object().GetComponent<CanvasGroupController>();
    std::vector<SelectModifierUpgradeCard*> cards;
    Object().GetComponentsInChildren(cards, true);
    _cards = {};
    std::copy_n(cards.begin(), std::min<std::size_t>(cards.size(), CardCount), _cards.begin());
    _gameUpgrades = GetScene().FindFirst<GameUpgrades>();
}

void SelectUpgradeScreen::SetWidgets(Engine::Canvas& canvas, Engine::Button& applyButton, Engine::CanvasGroup& inputReceiver)
{
    _canvas = &canvas;
    _applyUpgradeSelectionButton = &applyButton;
    _graphicRaycaster = &inputReceiver;
}

void SelectUpgradeScreen::Awake() { EcsInjector::AddInjection(this); }

void SelectUpgradeScreen::OnDestroy()
{
    EcsInjector::RemoveInjection(this);
    if (_canvas)
        _canvas->Destroy();
    _canvas = nullptr;
}

void SelectUpgradeScreen::OnEnable()
{
    for (int i = 0; i < CardCount; ++i)
        if (_cards[i] && _cards[i]->SelectButton)
            _listeners[i] = _cards[i]->SelectButton->OnClick.AddListener([this, i] { Select(i); });
    if (_applyUpgradeSelectionButton)
        _listeners[CardCount] = _applyUpgradeSelectionButton->OnClick.AddListener([this] { ApplySelection(); });
}

void SelectUpgradeScreen::OnDisable()
{
    for (int i = 0; i < CardCount; ++i)
        if (_cards[i] && _cards[i]->SelectButton)
            _cards[i]->SelectButton->OnClick.RemoveListener(_listeners[i]);
    if (_applyUpgradeSelectionButton)
        _applyUpgradeSelectionButton->OnClick.RemoveListener(_listeners[CardCount]);
    _listeners = {};
}

void SelectUpgradeScreen::Show(float delaySeconds)
{
    if (_queue == 0) {
        _queue = 1;
        StartDelayedShowing(delaySeconds);
    } else {
        ++_queue;
    }
}

void SelectUpgradeScreen::Hide()
{
    _queue = std::max(_queue - 1, 0);
    if (_queue > 0)
        StartDelayedShowing(NextShowingDelaySeconds);
    IsShown = false;
}

void SelectUpgradeScreen::StartDelayedShowing(float delaySeconds)
{
    if (_showing != 0)
        StopRoutine(_showing);
    _showing = StartRoutine(DelayedShowing(delaySeconds));
}

Engine::Routine SelectUpgradeScreen::DelayedShowing(float delaySeconds)
{
    co_await Engine::WaitRealSeconds {delaySeconds};
    _showing = 0;
    if (Fill())
        IsShown = true;
}

bool SelectUpgradeScreen::Fill()
{
    AnyUpgradeSelected = false;
    SelectedUpgradeCardIndex = 1;
    SelectedUpgradeCard = nullptr;
    _candidates.clear();
    if (_gameUpgrades)
        for (BaseUpgrade* upgrade : _gameUpgrades->AllUpgrades)
            if (upgrade && upgrade->SessionLevel != upgrade->MaxSessionLevel)
                _candidates.push_back(upgrade);
    ArrayEx::Shuffle(_candidates);
    if (_candidates.empty()) {
        Hide();
        return false;
    }
    SelectUpgradeData.assign(_candidates.begin(), _candidates.begin() + std::min<std::ptrdiff_t>(CardCount, std::ssize(_candidates)));
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        SelectModifierUpgradeCard* card = _cards[i];
        if (!card)
            continue;
        const bool active = i < SelectUpgradeData.size();
        if (card->Root)
            card->Root->SetActive(active);
        if (active)
            ShowCard(*card, *SelectUpgradeData[i]);
        if (card->Root)
            card->Root->LocalScale = glm::vec2(card == SelectedUpgradeCard ? SelectedCardScale : 1.0f);
    }
    return true;
}

// The marks show the in-run level the upgrade has now out of the most it can reach, so the
// player sees what a pick adds.
void SelectUpgradeScreen::ShowCard(SelectModifierUpgradeCard& card, BaseUpgrade& upgrade)
{
    card.Upgrade = &upgrade;
    ShowIcon(upgrade.Icon, card.Image, card.IconGlyph);
    if (card.Title)
        card.Title->Value = Localization::Localize(upgrade.LocalizedTitleKey);
    if (card.Description)
        card.Description->Value = Localization::Localize(upgrade.LocalizedDescriptionKey);
    if (card.LevelIndicatorLayout)
        card.LevelIndicatorLayout->Setup(upgrade.SessionLevel, upgrade.MaxSessionLevel);
}

void SelectUpgradeScreen::Select(int index)
{
    if (index < 0 || index >= static_cast<int>(SelectUpgradeData.size()) || index >= CardCount)
        return;
    AnyUpgradeSelected = true;
    SelectedUpgradeCardIndex = index;
    SelectedUpgradeCard = _cards[static_cast<std::size_t>(index)];
}

void SelectUpgradeScreen::ApplySelection()
{
    if (!IsShown || !AnyUpgradeSelected || SelectedUpgradeCardIndex < 0 ||
        SelectedUpgradeCardIndex >= static_cast<int>(SelectUpgradeData.size()))
        return;
    Hide();
    BaseUpgrade* upgrade = SelectUpgradeData[static_cast<std::size_t>(SelectedUpgradeCardIndex)];
    upgrade->SessionLevelUp();
    if (FollowUp == PickFollowUp::Announce) {
        ShowOnHud(EcsWorlds::Game(), Localization::Localize(upgrade->LocalizedTitleKey) + " " + Localization::Localize("level_up"));
        return;
    }
    Engine::Ecs::World& world = EcsWorlds::Game();
    world.GetPool<LevelUp>().Replace(world.NewEntity(), LevelUp {});
}

bool SelectUpgradeScreen::IsVisible() const { return _canvasGroupController && _canvasGroupController->IsVisible(); }

void SelectUpgradeScreen::Update()
{
    const float deltaSeconds = GetTime().UnscaledDeltaTime();
    Fade(deltaSeconds);
    EaseCardScales(deltaSeconds);
    if (_applyUpgradeSelectionButton)
        _applyUpgradeSelectionButton->SetActive(AnyUpgradeSelected);
    if (_graphicRaycaster && _canvasGroupController)
        _graphicRaycaster->BlocksRaycasts = _canvasGroupController->Alpha() > 0.5f;
}

// Closes most of the gap quickly, then the small linear term lands exactly on 0 or 1.
void SelectUpgradeScreen::Fade(float deltaSeconds)
{
    if (!_canvasGroupController)
        return;
    const float target = IsShown ? 1.0f : 0.0f;
    float alpha = _canvasGroupController->Alpha();
    alpha += std::clamp(10.0f * deltaSeconds, 0.0f, 1.0f) * (target - alpha);
    alpha = std::clamp(alpha + 0.01f * deltaSeconds * (IsShown ? 1.0f : -1.0f), 0.0f, 1.0f);
    _canvasGroupController->SetAlpha(alpha);
}

void SelectUpgradeScreen::EaseCardScales(float deltaSeconds)
{
    const float step = std::clamp(8.0f * deltaSeconds, 0.0f, 1.0f);
    for (SelectModifierUpgradeCard* card : _cards) {
        if (!card || !card->Root)
            continue;
        const float target = card == SelectedUpgradeCard ? SelectedCardScale : 1.0f;
        glm::vec2& scale = card->Root->LocalScale;
        scale += (glm::vec2(target) - scale) * step;
    }
}

} // namespace Zelvorin::Vostremar
