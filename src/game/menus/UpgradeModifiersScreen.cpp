/*
 * Fills the shop with cards and keeps them in step after a purchase. Start builds a card for each
 * upgrade, gives the first upgrade to the detail card and then subscribes to the events of all of
 * them. Because the price depends on a purchase count shared through the profile, one purchase
 * refreshes the whole list. A pick moves its upgrade to the detail card, and a refusal puts up a
 * notice that Update takes down again.
 */
#include "game/menus/UpgradeModifiersScreen.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameUpgrades.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/UpgradeModifierShopCard.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

namespace {

constexpr float NoticeSeconds = 3.0f;

} // namespace

// The type needs its namespace here because the member of the same name hides it.
void UpgradeModifiersScreen::OnAuthoring() { GameUpgrades = Object().GetScene().FindFirst<Vostremar::GameUpgrades>(); }

void UpgradeModifiersScreen::Start()
{
    if (GameUpgrades && ModifierTemplate && ContentRoot) {
        Engine::Scene& scene = Object().GetScene();
        for (BaseUpgrade* upgrade : GameUpgrades->AllUpgrades) {
            UpgradeModifierShopCard& card = ModifierTemplate(scene, *ContentRoot);
            scene.Birth(card.Object());
            card.Initialize(upgrade);
            _modifierShopCards.push_back(&card);
            // The size is 1 just after the first card is added, so the detail card starts with the
            // first upgrade.
            if (_modifierShopCards.size() == 1 && SelectedUpgradeModifierShopCard)
                SelectedUpgradeModifierShopCard->Initialize(upgrade);
        }
    }
    for (UpgradeModifierShopCard* card : _modifierShopCards)
        Subscribe(*card);
    if (SelectedUpgradeModifierShopCard)
        Subscribe(*SelectedUpgradeModifierShopCard);
}

void UpgradeModifiersScreen::Subscribe(UpgradeModifierShopCard& card)
{
    // The handle is kept beside the pointer so that OnDestroy can tell whether the card is still
    // alive before touching it.
    Subscription subscription {&card, card.Object().Handle(), 0, 0, 0};
    subscription.Buy = card.OnBuy.AddListener([this](UpgradeModifierShopCard& bought) { OnBuy(bought); });
    subscription.Select = card.OnSelect.AddListener([this](UpgradeModifierShopCard& picked) { OnSelect(picked); });
    subscription.Refused = card.OnRefused.AddListener([this](UpgradeModifierShopCard& refused) { OnRefused(refused); });
    _subscriptions.push_back(subscription);
}

void UpgradeModifiersScreen::OnBuy(UpgradeModifierShopCard&) { UpdateUI(); }

void UpgradeModifiersScreen::OnRefused(UpgradeModifierShopCard& card)
{
    if (!Notice)
        return;
    // The localized pattern is known only at run time, hence fmt::runtime. Its argument is the
    // missing amount, for example 50 when a price of 250 meets 200 in the profile.
    Notice->Value = fmt::format(fmt::runtime(Localize("not_enough_money")), card.MissingMoney());
    // Each refusal restarts the full time, so a new notice is not cut short by the countdown of
    // the one before.
    _noticeSeconds = NoticeSeconds;
}

void UpgradeModifiersScreen::Update()
{
    if (!Notice || _noticeSeconds <= 0.0f)
        return;
    // Unscaled time lets the notice run out even while game time is slowed or stopped.
    _noticeSeconds -= GetTime().UnscaledDeltaTime();
    if (_noticeSeconds <= 0.0f)
        Notice->Value.clear();
}

void UpgradeModifiersScreen::OnSelect(UpgradeModifierShopCard& card)
{
    UpdateUI();
    Select(card.Upgrade);
}

void UpgradeModifiersScreen::UpdateUI()
{
    for (UpgradeModifierShopCard* card : _modifierShopCards) {
        card->UpdatePrice();
        card->UpdateLevelIndicators();
    }
    // The detail card shows what a press would charge now, not the price before the purchase.
    if (SelectedUpgradeModifierShopCard) {
        SelectedUpgradeModifierShopCard->UpdatePrice();
        SelectedUpgradeModifierShopCard->UpdateLevelIndicators();
    }
}

void UpgradeModifiersScreen::Select(BaseUpgrade* upgrade)
{
    // A full Initialize is needed rather than a new Upgrade pointer, because the texts, the icon
    // and the number of marks differ between upgrades.
    if (SelectedUpgradeModifierShopCard)
        SelectedUpgradeModifierShopCard->Initialize(upgrade);
}

void UpgradeModifiersScreen::OnDestroy()
{
    const Engine::Scene& scene = Object().GetScene();
    for (const Subscription& subscription : _subscriptions) {
        // A dead card took its events with it, so there is nothing to remove.
        if (!scene.IsAlive(subscription.Object))
            continue;
        subscription.Card->OnBuy.RemoveListener(subscription.Buy);
        subscription.Card->OnSelect.RemoveListener(subscription.Select);
        subscription.Card->OnRefused.RemoveListener(subscription.Refused);
    }
    _subscriptions.clear();
}

} // namespace Zelvorin::Vostremar
