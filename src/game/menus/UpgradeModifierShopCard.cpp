/*
 * Shows one upgrade with the price of its next level and sells that level against the money in the
 * scene's profile. Initialize points the card at an upgrade, fills its texts, rebuilds the marks
 * and looks up the profile; later refreshes compute the price and marks afresh from the upgrade
 * and the profile. A click either changes both and raises OnBuy, or raises OnRefused and changes
 * neither. After the lookup the profile is reached through LiveProfile, so a destroyed one counts
 * as none.
 */
#include "game/menus/UpgradeModifierShopCard.h"

#include "engine/routines/Routines.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/Saturating.h"
#include "game/core/GameData.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/GameIcons.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"

#include <fmt/format.h>

#include <algorithm>

namespace Zelvorin::Vostremar {

int UpgradeModifierShopCard::PriceFor(int totalModifierUpgradesCount, int baseCost)
{
    // With 10 upgrades bought and a base cost of 100 the factor is 2.5 and the price 250; with
    // none bought the price is the base cost itself.
    const float factor = static_cast<float>(totalModifierUpgradesCount) * 0.15f + 1.0f;
    // A huge cost or count must show the highest price, never wrap round to a negative one.
    return std::max(0, SaturatingInt(factor * static_cast<float>(baseCost)));
}

// Reads Upgrade without a null test, so callers must check it first.
bool UpgradeModifierShopCard::NothingLeftToBuy() const
{
    // A level past the price table (a profile may hold any stored level) counts as maxed too.
    return Upgrade->GlobalLevel >= Upgrade->MaxGlobalLevel || Upgrade->IsGlobalLevelMaxed();
}

int UpgradeModifierShopCard::CalculatePrice() const
{
    if (!Upgrade || NothingLeftToBuy())
        return 0;
    // Without a live profile the count is taken as 0, which leaves the plain base cost; a next
    // level that has no cost gives a price of 0.
    const GameData* profile = LiveProfile();
    return PriceFor(profile ? profile->TotalModifierUpgradesCount : 0, Upgrade->NextLevelCost().value_or(0));
}

void UpgradeModifierShopCard::UpdatePrice()
{
    if (!Upgrade) {
        if (BuyButton)
            BuyButton->Interactable = false;
        if (Price)
            Price->Value.assign(1, '-');
        return;
    }
    const bool maxed = NothingLeftToBuy();
    // Affordable or not, the button stays interactable: a purchase without money is refused
    // on click, with the reason; until then it is greyed like an unavailable one.
    if (BuyButton) {
        BuyButton->Interactable = !maxed;
        // Nothing is missing either when no level is left or there is no profile, so the tint
        // stays normal then; the maxed case rests on Interactable above.
        const bool affordable = MissingMoney() == 0;
        // The normal tints come from a freshly built button, because BuyButton may still carry the
        // disabled tint from an earlier refresh and could not give them back.
        const Engine::UiColor normal = Engine::Button(std::string()).NormalTint;
        BuyButton->NormalTint = affordable ? normal : BuyButton->DisabledTint;
        BuyButton->HighlightedTint = affordable ? Engine::Button(std::string()).HighlightedTint : BuyButton->DisabledTint;
    }
    if (Price)
        Price->Value = maxed ? Localize("price_max") : fmt::format("{0}$", CalculatePrice());
}

void UpgradeModifierShopCard::UpdateLevelIndicators()
{
    if (!Upgrade)
        return;
    for (std::size_t i = 0; i < LevelIndicator.size(); ++i)
        if (LevelIndicator[i])
            LevelIndicator[i]->SetIsOnWithoutNotify(static_cast<int>(i) < Upgrade->GlobalLevel);
}

void UpgradeModifierShopCard::UpdateUI()
{
    UpdatePrice();
    UpdateLevelIndicators();
}

void UpgradeModifierShopCard::Initialize(BaseUpgrade* upgrade)
{
    Upgrade = upgrade;
    if (!upgrade) {
        UpdatePrice();
        return;
    }
    if (UpgradeImage)
        ShowIcon(upgrade->Icon, UpgradeImage, UpgradeImage->FindInChildren<Engine::Text>());
    if (UpgradeName)
        UpgradeName->Value = Localize(upgrade->LocalizedTitleKey);
    if (UpgradeDescription)
        UpgradeDescription->Value = Localize(upgrade->LocalizedDescriptionKey);
    // The pointers are dropped before their widgets are destroyed below, so the list holds no dead
    // marks.
    LevelIndicator.clear();
    if (LevelIndicatorLayout) {
        // Runs from the last child down to index 1, so removals cannot shift the children still to
        // visit and child 0 survives. With four children it destroys 3, 2 and 1.
        for (std::size_t i = LevelIndicatorLayout->ChildCount(); i > 1; --i)
            LevelIndicatorLayout->Child(i - 1).Destroy();
        if (LevelIndicatorTemplate) {
            for (int i = 0; i < upgrade->MaxGlobalLevel; ++i) {
                Engine::Toggle& mark = LevelIndicatorTemplate(*LevelIndicatorLayout);
                mark.SetActive(true);
                mark.SetIsOnWithoutNotify(i < upgrade->GlobalLevel);
                LevelIndicator.push_back(&mark);
            }
        }
    }
    UpdateLevelIndicators();
    // Must come before UpdatePrice: on a first Initialize the profile is still unknown, and the
    // level would be priced as if nothing had been bought.
    SubscribeToProfile();
    UpdatePrice();
}

int UpgradeModifierShopCard::MissingMoney() const
{
    const GameData* profile = LiveProfile();
    if (!Upgrade || !profile || NothingLeftToBuy())
        return 0;
    // A price of 250 with 200 in the profile gives 50; with 300 the difference is negative and is
    // raised to 0.
    return std::max(0, CalculatePrice() - profile->Money);
}

void UpgradeModifierShopCard::OnBuyButtonClick()
{
    GameData* profile = LiveProfile();
    if (!Upgrade || !profile || NothingLeftToBuy())
        return;
    // Taken before the level and the purchase count go up, since both feed into the price.
    const int price = CalculatePrice();
    if (profile->Money < price) {
        OnRefused.Invoke(*this);
        return;
    }
    profile->Money -= price;
    Upgrade->GlobalLevel += 1;
    profile->TotalModifierUpgradesCount = SaturatingAdd(profile->TotalModifierUpgradesCount, 1);
    UpdatePrice();
    UpdateLevelIndicators();
    // The purchase is on disk at once (the profile copies the new level in before it writes).
    profile->Save();
    // Raised last, so listeners see the new level, the reduced money and the raised count.
    OnBuy.Invoke(*this);
}

GameData* UpgradeModifierShopCard::LiveProfile() const
{
    // The handle decides whether the pointer may be used; _gameData itself is not cleared when the
    // profile's object dies.
    return _gameData && Object().GetScene().IsAlive(_gameDataObject) ? _gameData : nullptr;
}

void UpgradeModifierShopCard::SubscribeToProfile()
{
    // Initialize can run many times on one card, so the old subscription goes first; otherwise
    // each run would add another refresh.
    UnsubscribeFromProfile();
    _gameData = Object().GetScene().FindFirst<GameData>();
    if (!_gameData)
        return;
    _gameDataObject = _gameData->Object().Handle();
    _postLoadToken = _gameData->PostLoad.Subscribe([this] { UpdatePrice(); });
}

void UpgradeModifierShopCard::UnsubscribeFromProfile()
{
    if (GameData* profile = LiveProfile(); profile && _postLoadToken >= 0)
        profile->PostLoad.Unsubscribe(_postLoadToken);
    // Reset even when the profile is already gone, so a stale token is not used on the next
    // profile.
    _postLoadToken = -1;
}

void UpgradeModifierShopCard::Start() { StartRoutine(RefreshNextFrame()); }

Engine::Routine UpgradeModifierShopCard::RefreshNextFrame()
{
    // Waits one frame, then refreshes again to pick up changes made to the upgrade or profile
    // since Start.
    co_await Engine::NextFrame {};
    UpdatePrice();
    UpdateLevelIndicators();
}

void UpgradeModifierShopCard::OnEnable()
{
    // An id of 0 means not registered. The test keeps a repeated enable from adding a second
    // listener, which would buy two levels with one click.
    if (BuyButton && _buyListener == 0)
        _buyListener = BuyButton->OnClick.AddListener([this] { OnBuyButtonClick(); });
    if (SelectButton && _selectListener == 0)
        _selectListener = SelectButton->OnClick.AddListener([this] { OnSelectButtonClick(); });
}

void UpgradeModifierShopCard::OnDisable()
{
    if (BuyButton && _buyListener != 0)
        BuyButton->OnClick.RemoveListener(_buyListener);
    if (SelectButton && _selectListener != 0)
        SelectButton->OnClick.RemoveListener(_selectListener);
    _buyListener = _selectListener = 0;
}

void UpgradeModifierShopCard::OnDestroy() { UnsubscribeFromProfile(); }

} // namespace Zelvorin::Vostremar
