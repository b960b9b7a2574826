#include "game/menus/UpgradeModifiersScreen.h"

#include "engine/scene/Scene.h"
#include "game/core/GameUpgrades.h"
#include "game/menus/UpgradeModifierShopCard.h"

namespace Zelvorin::Vostremar {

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
    Subscription subscription {&card, card.Object().Handle(), 0, 0};
    subscription.Buy = card.OnBuy.AddListener([this](UpgradeModifierShopCard& bought) { OnBuy(bought); });
    subscription.Select = card.OnSelect.AddListener([this](UpgradeModifierShopCard& picked) { OnSelect(picked); });
    _subscriptions.push_back(subscription);
}

void UpgradeModifiersScreen::OnBuy(UpgradeModifierShopCard&) { UpdateUI(); }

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
}

void UpgradeModifiersScreen::Select(BaseUpgrade* upgrade)
{
    if (SelectedUpgradeModifierShopCard)
        SelectedUpgradeModifierShopCard->Initialize(upgrade);
}

void UpgradeModifiersScreen::OnDestroy()
{
    const Engine::Scene& scene = Object().GetScene();
    for (const Subscription& subscription : _subscriptions) {
        if (!scene.IsAlive(subscription.Object))
            continue;
        subscription.Card->OnBuy.RemoveListener(subscription.Buy);
        subscription.Card->OnSelect.RemoveListener(subscription.Select);
    }
    _subscriptions.clear();
}

} // namespace Zelvorin::Vostremar
