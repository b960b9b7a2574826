// The HUD's fight readouts: their texts, and what the game as the binary assembles it shows.
#include "game/player/HudReadouts.h"

#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/player/PlayerCharacteristicsUI.h"
#include "game/player/PlayerWeapon.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameWeapons.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Localization/LocalizationManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

TEST(HudReadouts, TheHealthFigureRoundsUpAndNeverShowsLessThanNothing)
{
    struct Case {
        float Current;
        float Max;
        const char* Shown;
    };
    const Case cases[] = {
        {100.0f, 100.0f, "100 / 100"},
        {37.2f, 125.0f, "38 / 125"},  // a part of a point still counts
        {0.3f, 100.0f, "1 / 100"},    // alive with a sliver: not 0
        {0.0f, 100.0f, "0 / 100"},
        {-12.0f, 100.0f, "0 / 100"},  // a killing blow overshoots
        {std::numeric_limits<float>::quiet_NaN(), 100.0f, "0 / 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(HudReadouts::HealthFigure(Health {c.Current, c.Max}), c.Shown);
    }
    // The words come from the game's table, here in English.
    Zelvorin::LocalizationManager::LoadFile(VOSTREMAR_SOURCE_DIR "/content/localization.csv");
    Zelvorin::LocalizationManager::ChooseLanguage("en");
    EXPECT_EQ(HudReadouts::KillsFigure(102), "Kills 102");
    EXPECT_EQ(HudReadouts::WeaponFigure("Shotgun", 0), "Shotgun  Lv 1") << "the first level is shown as 1";
    Zelvorin::LocalizationManager::ChooseLanguage({});
}

TEST(HudReadouts, TheGameShowsHealthKillsAndTheWeaponInHandAsTheyChange)
{
    GameFixture game(GameStart {.Scene = 1});
    game.Step(10); // the start weapon is mounted in the first frames
    auto* hud = game.Find<PlayerCharacteristicsUI>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->HealthLabel, nullptr);
    EXPECT_EQ(hud->HealthLabel->Value, "100 / 100");
    EXPECT_EQ(hud->KillsLabel->Value, "Kills 0");

    BaseWeapon* weapon = HudReadouts::WeaponInHand(GameFixture::World(), *game.Player());
    ASSERT_NE(weapon, nullptr);
    const std::string title = Zelvorin::Localization::Localize(weapon->LocalizedTitleKey);
    EXPECT_EQ(hud->WeaponLabel->Value, HudReadouts::WeaponFigure(title, weapon->ResultLevel()));
    EXPECT_TRUE(game.Shows(hud->WeaponLabel->Value));

    game.OfPlayer<Health>().Current = 41.5f;
    game.Find<GameSession>()->Kills = 17;
    game.Step();
    EXPECT_EQ(hud->HealthLabel->Value, "42 / 100");
    EXPECT_EQ(hud->KillsLabel->Value, "Kills 17");
    EXPECT_TRUE(game.Shows("Kills 17"));

    // A crate of the weapon in hand levels it; a crate of another weapon mounts that one.
    const int level = weapon->ResultLevel();
    game.Find<PlayerWeapon>()->Select(*weapon);
    game.Step(2);
    EXPECT_EQ(hud->WeaponLabel->Value, HudReadouts::WeaponFigure(title, level + 1));
    BaseWeapon* other = nullptr;
    for (BaseWeapon* candidate : game.Find<GameWeapons>()->AllWeapons)
        if (candidate && candidate != weapon)
            other = candidate;
    ASSERT_NE(other, nullptr);
    game.Find<PlayerWeapon>()->Select(*other);
    game.Step(3);
    EXPECT_EQ(hud->WeaponLabel->Value,
              HudReadouts::WeaponFigure(Zelvorin::Localization::Localize(other->LocalizedTitleKey), other->ResultLevel()));
}

} // namespace
