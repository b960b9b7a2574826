// The "choose upgrades at level-up" setting, played through the game scene as the game builds
// it: the level-up, the choice screen, the standstill behind it and the pick.
#include "support/GameFixture.h"

#include "app/BotPlayer.h"
#include "engine/scene/Graphics.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "foundation/Localization/Localization.h"
#include "game/core/GameData.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/GameUpgrades.h"
#include "game/items/SelectModifierUpgradeCard.h"
#include "game/items/SelectUpgradeScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// Holds the running game with the setting chosen and gives the tests their view of the screen, the
// upgrades and the time scale.
struct ChoiceRig {
    // Declared first because the two pointers below are initialised by searching this game.
    GameFixture Game {GameStart {.Scene = 1}};
    SelectUpgradeScreen* Screen = Game.Find<SelectUpgradeScreen>();
    GameUpgrades* Upgrades = Game.Find<GameUpgrades>();

    explicit ChoiceRig(bool chooseUpgrades)
    {
        Game.Find<GameData>()->Gameplay.ChooseUpgrades = chooseUpgrades;
        Game.Step(30); // the weapon is mounted and the time scale has settled
    }
    // Sums over the whole list, so a raise is noticed whichever upgrade it went to.
    [[nodiscard]] int SessionLevels() const
    {
        int sum = 0;
        for (const BaseUpgrade* upgrade : Upgrades->AllUpgrades)
            sum += upgrade->SessionLevel;
        return sum;
    }
    // Fills the experience bar `levels` times over, as a handful of gems would.
    void GainLevels(int levels)
    {
        // The first level needs only what is missing from the current bar, and a further one adds
        // 150, the size of the second bar. From an empty bar of 100, two levels take 250: the
        // first uses 100 and the remaining 150 fill the next.
        Experience& experience = Game.OfPlayer<Experience>();
        float needed = experience.Max - experience.Current;
        if (levels > 1)
            needed += 150.0f * static_cast<float>(levels - 1);
        experience.Current += needed;
    }
    // Steps until the screen is shown and takes presses, at most `frames` frames.
    bool StepUntilShown(int frames)
    {
        // IsShown alone is not enough, since the screen counts as shown before its buttons take
        // presses. The first card's button stands for all of them.
        return Game.StepUntil([this] { return Screen->IsShown && Screen->Cards()[0]->SelectButton->IsClickable(); }, frames);
    }
    [[nodiscard]] float TimeScale() const { return Game.Runtime().GetTime().TimeScale(); }
};

TEST(LevelUpChoice, WithTheSettingOffALevelUpRaisesARandomUpgradeAndNoScreenOpens)
{
    ChoiceRig rig(false);
    ASSERT_NE(rig.Screen, nullptr);
    const int before = rig.SessionLevels();
    rig.GainLevels(1);
    rig.Game.Step(120);
    EXPECT_EQ(rig.SessionLevels(), before + 1);
    EXPECT_EQ(rig.Screen->QueuedShowings(), 0);
    EXPECT_FALSE(rig.Screen->IsVisible());
    EXPECT_GT(rig.TimeScale(), 1.0f);
}

TEST(LevelUpChoice, ALevelUpHealsAtOnceThenStopsTheGameUntilThePickedUpgradeIsTaken)
{
    ChoiceRig rig(true);
    Health& health = rig.Game.OfPlayer<Health>();
    // Health is lowered so that the healing can be seen.
    health.Current = 10.0f;
    const int before = rig.SessionLevels();
    rig.GainLevels(1);
    rig.Game.Step(2); // the late list makes the request, the next frame carries it out
    EXPECT_EQ(health.Current, health.Max) << "the level-up itself is carried out at once";
    EXPECT_EQ(rig.SessionLevels(), before) << "no random upgrade";

    ASSERT_TRUE(rig.StepUntilShown(120));
    rig.Game.Step(10);
    EXPECT_LT(rig.TimeScale(), 0.01f) << "the game stands still behind the screen";
    // This clock follows the time scale, so sixty more frames must add almost nothing to it while
    // the game stands still.
    const float clock = rig.Game.Runtime().GetTime().TimeSinceStart();
    rig.Game.Step(60);
    EXPECT_NEAR(rig.Game.Runtime().GetTime().TimeSinceStart(), clock, 0.01f);

    SelectModifierUpgradeCard& card = *rig.Screen->Cards()[2];
    BaseUpgrade* picked = card.Upgrade;
    ASSERT_NE(picked, nullptr);
    const int pickedBefore = picked->SessionLevel;
    // Taking an upgrade needs two presses: one on the card to select it, one on the button to
    // confirm.
    ASSERT_TRUE(rig.Game.Press(*card.SelectButton));
    ASSERT_TRUE(rig.Game.Press("Take it"));
    EXPECT_EQ(picked->SessionLevel, pickedBefore + 1);
    EXPECT_EQ(rig.SessionLevels(), before + 1) << "the pick is raised instead of a random upgrade";
    // Built from the same text keys as the message, so the comparison holds in whichever language
    // is active.
    const std::string announcement =
        Zelvorin::Localization::Localize(picked->LocalizedTitleKey) + " " + Zelvorin::Localization::Localize("level_up");
    EXPECT_TRUE(rig.Game.StepUntil([&] { return rig.Game.Shows(announcement); }, 120)) << "the pick is announced";

    rig.Game.Step(120);
    EXPECT_FALSE(rig.Screen->IsVisible());
    EXPECT_GT(rig.TimeScale(), 1.0f) << "the game runs again";
    EXPECT_EQ(rig.SessionLevels(), before + 1) << "nothing more is raised after the screen closes";
}

TEST(LevelUpChoice, SeveralLevelUpsInARowOfferOneChoiceEachOneAfterAnother)
{
    ChoiceRig rig(true);
    const int before = rig.SessionLevels();
    rig.GainLevels(2);
    // Levels are gained one per frame, so two of them need several frames before both showings are
    // queued.
    rig.Game.Step(4);
    EXPECT_EQ(rig.Game.OfPlayer<Experience>().Level, 2);
    EXPECT_EQ(rig.Screen->QueuedShowings(), 2);

    // Each showing needs its own selection and confirmation, and each raises exactly one upgrade:
    // before + 1, then before + 2.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(rig.StepUntilShown(180));
        rig.Game.Step(10);
        EXPECT_LT(rig.TimeScale(), 0.01f);
        ASSERT_TRUE(rig.Game.Press(*rig.Screen->Cards()[0]->SelectButton));
        ASSERT_TRUE(rig.Game.Press("Take it"));
        EXPECT_EQ(rig.SessionLevels(), before + showing + 1);
        rig.Game.Step(3);
    }
    EXPECT_EQ(rig.Screen->QueuedShowings(), 0);
    // Time for a stray third showing or a late random upgrade to appear, which the checks below
    // would catch.
    rig.Game.Step(120);
    EXPECT_FALSE(rig.Screen->IsVisible());
    EXPECT_EQ(rig.SessionLevels(), before + 2);
}

TEST(LevelUpChoice, TheBotPicksACardAndTakesIt)
{
    ChoiceRig rig(true);
    // The bot is declared after the rig and is therefore destroyed before it.
    Vostremar::App::BotPlayer bot(rig.Game.Game().Graphics(), rig.Game.Ui(), {});
    const int before = rig.SessionLevels();
    rig.GainLevels(1);
    ASSERT_TRUE(rig.StepUntilShown(120));
    // The bot takes over only once the cards accept presses, so its 600 frames go to picking and
    // confirming.
    rig.Game.Game().SetInputSource(&bot);
    EXPECT_TRUE(rig.Game.StepUntil([&rig] { return !rig.Screen->IsShown; }, 600)) << "the bot confirmed a pick";
    // Input returns to the fixture before the bot goes out of scope, so the game is not left
    // pointing at a destroyed source.
    rig.Game.Game().SetInputSource(&rig.Game.Input());
    EXPECT_EQ(rig.SessionLevels(), before + 1);
}

} // namespace
