/*
 * Drives the upgrade shop scene and checks prices, purchases, the detail card and what reaches
 * storage. The scene tests put money into the stored profile, open the shop, then tap buttons or
 * call a click handler, and read the result from the card texts and the loaded profile. List cards
 * and detail card share one count of levels bought, so a purchase on one must show on the others.
 * The price rule is also checked alone, without a scene.
 */
#include "game/menus/UpgradeModifierShopCard.h"
#include "game/menus/UpgradeModifiersScreen.h"

#include "game/core/GameUpgrades.h"
#include "game/assembly/GameScenes.h"
#include "support/MenuRig.h"

#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using MenuTests::MenuRig;

std::vector<bool> Marks(const UpgradeModifierShopCard& card)
{
    std::vector<bool> marks;
    for (const Engine::Toggle* mark : card.LevelIndicator)
        marks.push_back(mark->IsOn());
    return marks;
}

// The shop over a profile holding `money`; the shipped costs are health 100 and speed 120 for
// their first levels.
struct Shop : MenuRig {
    // Both values go in before Open loads the scene, so the first prices already rest on them.
    explicit Shop(int money, int bought = 0)
    {
        Store("Money", money);
        Store("TotalModifierUpgradesCount", bought);
    }
    void Open() { Load(ShopScene); }
    UpgradeModifiersScreen& Screen() { return Find<UpgradeModifiersScreen>(); }
    UpgradeModifierShopCard& Card(std::size_t index) { return *Screen().Cards().at(index); }
    UpgradeModifierShopCard& Detail() { return *Screen().SelectedUpgradeModifierShopCard; }
};

TEST(UpgradeShop, PriceRisesFifteenPercentOfTheBaseCostPerLevelBought)
{
    // Price is Cost * (1 + 0.15 * Bought) with the fraction cut off, not rounded: 3 bought at cost
    // 250 is 250 * 1.45 = 362.5, shown as 362.
    struct Case {
        int Bought, Cost, Price;
    };
    // 9 bought: 2.35 in single precision lies just below 2.35, so 100 costs 234.
    // A price past the int range shows the highest price, never a negative one.
    const Case cases[] = {{0, 100, 100}, {1, 100, 115}, {3, 100, 145}, {9, 100, 234}, {10, 100, 250},
                          {0, 250, 250}, {1, 250, 287}, {3, 250, 362}, {9, 250, 587}, {10, 250, 625},
                          {0, 2147483647, 2147483647}, {50, 100000000, 850000000},
                          {2147483647, 100, 2147483647}, {2147483647, 2147483647, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bought << " bought, cost " << c.Cost);
        EXPECT_EQ(UpgradeModifierShopCard::PriceFor(c.Bought, c.Cost), c.Price);
    }
}

TEST(UpgradeShop, CardsFollowTheUpgradeOrderAndTheFirstFillsTheDetailCard)
{
    Shop shop(0);
    shop.Open();
    const auto& upgrades = shop.Find<GameUpgrades>().AllUpgrades;
    ASSERT_EQ(shop.Screen().Cards().size(), upgrades.size());
    for (std::size_t i = 0; i < upgrades.size(); ++i)
        EXPECT_EQ(shop.Card(i).Upgrade, upgrades[i]);
    EXPECT_EQ(shop.Detail().Upgrade, upgrades.front());
    EXPECT_EQ(shop.Card(0).Price->Value, "100$");
    EXPECT_EQ(shop.Card(0).UpgradeName->Value, "Health");
    EXPECT_EQ(shop.Detail().UpgradeDescription->Value, "+25 maximum health per level");
    EXPECT_TRUE(shop.Card(0).BuyButton->Interactable) << "a price the player cannot pay is refused on click";
}

TEST(UpgradeShop, BuyingOnAListCardTakesTheMoneyAndRaisesEveryLaterPrice)
{
    Shop shop(1000);
    shop.Open();
    ASSERT_TRUE(shop.Tap(*shop.Card(0).BuyButton));
    GameData& profile = shop.Profile();
    EXPECT_EQ(profile.Money, 900);
    EXPECT_EQ(profile.TotalModifierUpgradesCount, 1);
    EXPECT_EQ(shop.Card(0).Upgrade->GlobalLevel, 1);
    EXPECT_EQ(Marks(shop.Card(0)), (std::vector<bool> {true, false, false, false, false}));
    EXPECT_EQ(shop.Card(0).Price->Value, "230$") << "level 2 of health costs 200, plus 15 %";
    // Speed has not been bought, yet its price moves from 120 to 138: the surcharge follows the
    // profile's total, not the card's own level.
    EXPECT_EQ(shop.Card(1).Price->Value, "138$") << "speed's 120 plus 15 %";
    EXPECT_EQ(shop.Detail().Price->Value, "230$") << "the detail card shows what its button would charge now";
}

// The opposite direction to the test before: the detail card starts on the first upgrade, so its
// button buys health, and list card 0 must show the new level and price.
TEST(UpgradeShop, BuyingOnTheDetailCardRefreshesTheList)
{
    Shop shop(1000);
    shop.Open();
    ASSERT_TRUE(shop.Tap(*shop.Detail().BuyButton));
    EXPECT_EQ(shop.Profile().Money, 900);
    EXPECT_EQ(shop.Detail().Price->Value, "230$");
    EXPECT_EQ(shop.Card(0).Price->Value, "230$");
    EXPECT_EQ(Marks(shop.Card(0)).front(), true);
}

// Tests both sides of the limit at price 100. The handler is called directly, so the refusal of 99
// is the handler's own and leaves money, level and count untouched.
TEST(UpgradeShop, ExactMoneyBuysAndLessIsRefusedSilently)
{
    Shop exact(100);
    exact.Open();
    exact.Card(0).OnBuyButtonClick();
    EXPECT_EQ(exact.Profile().Money, 0);
    EXPECT_EQ(exact.Card(0).Upgrade->GlobalLevel, 1);

    Shop short_(99);
    short_.Open();
    short_.Card(0).OnBuyButtonClick();
    EXPECT_EQ(short_.Profile().Money, 99);
    EXPECT_EQ(short_.Card(0).Upgrade->GlobalLevel, 0);
    EXPECT_EQ(short_.Profile().TotalModifierUpgradesCount, 0);
}

TEST(UpgradeShop, AMaxedUpgradeShowsMaxAndAllMarksAndCannotBeBought)
{
    // 5 is the maximum itself and 7 lies past it; both must look and behave the same.
    for (int stored : {5, 7}) {
        SCOPED_TRACE(stored);
        // Far more than a level costs, so lack of money cannot be the reason for the refusal.
        Shop shop(100000);
        shop.Store("HealthUpgrade", stored);
        shop.Open();
        UpgradeModifierShopCard& card = shop.Card(0);
        EXPECT_EQ(card.Price->Value, "Max");
        EXPECT_FALSE(card.BuyButton->Interactable);
        EXPECT_EQ(Marks(card), std::vector<bool>(5, true));
        EXPECT_EQ(card.CalculatePrice(), 0);
        // Goes past the disabled button. With a price of 0 the money would stay the same even if a
        // level were bought, so the level check further down is what proves the refusal.
        card.OnBuyButtonClick();
        EXPECT_EQ(shop.Profile().Money, 100000);
        EXPECT_EQ(card.Upgrade->GlobalLevel, 5) << "a stored level past the maximum is brought back to it on load";
    }
}

TEST(UpgradeShop, PickingACardFillsTheDetailCardWithOneProfileSubscription)
{
    Shop shop(1000);
    shop.Open();
    ASSERT_TRUE(shop.Tap(*shop.Card(2).SelectButton));
    EXPECT_EQ(shop.Detail().Upgrade, shop.Card(2).Upgrade);
    EXPECT_EQ(shop.Detail().UpgradeName->Value, "Damage");
    EXPECT_EQ(shop.Detail().LevelIndicator.size(), 5u);
    ASSERT_TRUE(shop.Tap(*shop.Card(3).SelectButton));
    EXPECT_EQ(shop.Detail().UpgradeName->Value, "Magnet");
    // Filling the card again must drop the marks of the pick before; if they stayed, two fills
    // would leave 1 + 5 + 5 = 11 children.
    EXPECT_EQ(shop.Detail().LevelIndicatorLayout->ChildCount(), 6u) << "the sample mark and five fresh ones";

    // Every card, the detail card included, is subscribed exactly once: destroying them all
    // leaves the profile's post-load notification without subscribers.
    GameData& profile = shop.Profile();
    for (UpgradeModifierShopCard* card : shop.Screen().Cards())
        shop.Runtime.GetScene().Destroy(card->Object());
    shop.Runtime.GetScene().Destroy(shop.Detail().Object());
    shop.Frames(1);
    EXPECT_FALSE(profile.PostLoad.HasSubscribers());
}

TEST(UpgradeShop, ReloadingTheProfileRefreshesThePrices)
{
    Shop shop(1000);
    shop.Open();
    GameData& profile = shop.Profile();
    // Changed behind the loaded profile, so the cards can learn of it only through Load() and its
    // notification. 10 bought gives 100 * 2.5 = 250.
    shop.Platform->Preferences().SetInt("TotalModifierUpgradesCount", 10);
    profile.Load();
    EXPECT_EQ(shop.Card(0).Price->Value, "250$");
    EXPECT_EQ(shop.Detail().Price->Value, "250$");
}

TEST(UpgradeShop, PurchasesReachStorageWhenTheShopIsLeft)
{
    Shop shop(1000);
    shop.Open();
    ASSERT_TRUE(shop.Tap(*shop.Card(1).BuyButton));
    ASSERT_TRUE(shop.Tap(*shop.Widget<Engine::Button>("UpgradeModifiersScreen", "BackButton")));
    shop.Frames(1);
    EXPECT_EQ(shop.Runtime.ActiveSceneIndex(), MenuScene);
    const Engine::PreferenceStore& stored = shop.Platform->Preferences();
    // 1000 less speed's 120. The fallback of -1 matches none of the expected values, so a key that
    // was not written fails the check.
    EXPECT_EQ(stored.GetInt("Money", -1), 880);
    EXPECT_EQ(stored.GetInt("SpeedUpgrade", -1), 1);
    EXPECT_EQ(stored.GetInt("TotalModifierUpgradesCount", -1), 1);
    EXPECT_EQ(shop.Ui.FindCanvas("UpgradeModifiersScreen"), nullptr) << "the shop's canvas goes with its scene";
}

} // namespace
