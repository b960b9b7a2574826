#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class GameData;

// One upgrade in the shop: icon, name, description, a row of level marks, the price of the
// next permanent level and a buy button. Buying takes money from the profile, raises the
// upgrade's GlobalLevel and makes every later purchase dearer.
class UpgradeModifierShopCard final : public Engine::Component {
public:
    using IndicatorTemplate = std::function<Engine::Toggle&(Engine::Widget& layout)>;

    Engine::Image* UpgradeImage = nullptr;
    Engine::Text* UpgradeName = nullptr;
    Engine::Text* UpgradeDescription = nullptr;
    Engine::Button* BuyButton = nullptr;    // required
    Engine::Button* SelectButton = nullptr; // optional: the detail card has none
    Engine::Text* Price = nullptr;
    // The marks' row; its first child is kept as the authored sample, the marks follow it.
    Engine::Widget* LevelIndicatorLayout = nullptr;
    IndicatorTemplate LevelIndicatorTemplate;
    std::vector<Engine::Toggle*> LevelIndicator; // one per permanent level
    BaseUpgrade* Upgrade = nullptr;

    // Raised after a purchase and after a pick, with this card.
    Engine::UiEvent<UpgradeModifierShopCard&> OnBuy;
    Engine::UiEvent<UpgradeModifierShopCard&> OnSelect;
    // Raised when a press of the buy button is refused for want of money, with this card.
    Engine::UiEvent<UpgradeModifierShopCard&> OnRefused;

    // Shows an upgrade: texts, icon colour, a fresh row of marks, the price; subscribes the
    // price refresh to the profile's post-load notification exactly once.
    void Initialize(BaseUpgrade* upgrade);
    // "-" without an upgrade, "Max" when no level is left to buy, else "{price}$". A buy button
    // the profile cannot pay for looks unavailable, but takes the press to say why.
    void UpdatePrice();
    // The money still missing for the next level (0 when it can be bought or none is left).
    [[nodiscard]] int MissingMoney() const;
    // Mark i is on exactly when i < GlobalLevel.
    void UpdateLevelIndicators();
    void UpdateUI();
    // (TotalModifierUpgradesCount x 0.15 + 1) x the base cost of the next level, in single
    // precision, truncated; 0 when no level is left to buy.
    [[nodiscard]] int CalculatePrice() const;
    // Buys the next level when the profile can pay for it and saves the profile at once;
    // otherwise raises OnRefused when money is missing.
    void OnBuyButtonClick();
    void OnSelectButtonClick() { OnSelect.Invoke(*this); }

    // The price rule on its own, for any purchase count and base cost.
    [[nodiscard]] static int PriceFor(int totalModifierUpgradesCount, int baseCost);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool NothingLeftToBuy() const;
    [[nodiscard]] GameData* LiveProfile() const;
    void SubscribeToProfile();
    void UnsubscribeFromProfile();
    Engine::Routine RefreshNextFrame();

    GameData* _gameData = nullptr;
    Engine::ObjectHandle _gameDataObject;
    int _postLoadToken = -1;
    Engine::UiListenerId _buyListener = 0;
    Engine::UiListenerId _selectListener = 0;
};

} // namespace Zelvorin::Vostremar
