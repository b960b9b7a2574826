#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/ui/UiTypes.h"
#include "foundation/Bridge/MonoProvider.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
class Widget;
}

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class GameUpgrades;
class UpgradeModifierShopCard;

// The permanent-upgrade shop: one list card per upgrade, in the order of GameUpgrades, and a
// larger detail card for the upgrade last picked (the first one at the start).
class UpgradeModifiersScreen final : public AuthoredComponent {
public:
    // Builds one list card (its scene object, unborn, and its widgets under the content root).
    using CardTemplate = std::function<UpgradeModifierShopCard&(Engine::Scene& scene, Engine::Widget& contentRoot)>;

    Vostremar::GameUpgrades* GameUpgrades = nullptr; // found in the scene when authored
    CardTemplate ModifierTemplate;
    Engine::Widget* ContentRoot = nullptr;
    UpgradeModifierShopCard* SelectedUpgradeModifierShopCard = nullptr;
    Engine::Text* Notice = nullptr; // says why a purchase was refused, for a few seconds

    void OnAuthoring() override;

    void OnBuy(UpgradeModifierShopCard& card);
    void OnSelect(UpgradeModifierShopCard& card);
    void OnRefused(UpgradeModifierShopCard& card);
    // Refreshes the price and marks of every list card and of the detail card.
    void UpdateUI();
    // Shows an upgrade on the detail card.
    void Select(BaseUpgrade* upgrade);

    [[nodiscard]] const std::vector<UpgradeModifierShopCard*>& Cards() const { return _modifierShopCards; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Subscription {
        UpgradeModifierShopCard* Card = nullptr;
        Engine::ObjectHandle Object;
        Engine::UiListenerId Buy = 0;
        Engine::UiListenerId Select = 0;
        Engine::UiListenerId Refused = 0;
    };
    void Subscribe(UpgradeModifierShopCard& card);

    std::vector<UpgradeModifierShopCard*> _modifierShopCards;
    std::vector<Subscription> _subscriptions;
    float _noticeSeconds = 0.0f; // real seconds the notice stays up
};

} // namespace Zelvorin::Vostremar
