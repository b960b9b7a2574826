// The "choose upgrades at level-up" setting, played through the game scene as the game builds
// it: the level-up, the choice screen, the standstill behind it and the pick.
#include "../player/GameSceneRig.h"

#include "app/BotPlayer.h"
#include "engine/time/Time.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/core/GameData.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/GameUpgrades.h"
#include "game/items/SelectModifierUpgradeCard.h"
#include "game/items/SelectUpgradeScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameSceneRig;

// The shipped text table in English, for the screens' captions.
struct EnglishTexts {
    EnglishTexts()
    {
        Zelvorin::LocalizationManager::Reset();
        Zelvorin::LocalizationManager::UseEnvironment([](const char*) -> const char* { return nullptr; });
        Zelvorin::LocalizationManager::LoadFile(VOSTREMAR_SOURCE_DIR "/content/localization.csv");
    }
    ~EnglishTexts()
    {
        Zelvorin::LocalizationManager::Reset();
        Zelvorin::LocalizationManager::UseEnvironment({});
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

struct ChoiceRig {
    EnglishTexts Texts;
    GameSceneRig Game {false, true};
    SelectUpgradeScreen* Screen = Game.Find<SelectUpgradeScreen>();
    GameUpgrades* Upgrades = Game.Find<GameUpgrades>();

    explicit ChoiceRig(bool chooseUpgrades)
    {
        Game.Find<GameData>()->Gameplay.ChooseUpgrades = chooseUpgrades;
        Game.Step(30); // the weapon is mounted and the time scale has settled
    }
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
        Experience& experience = Game.Get<Experience>();
        float needed = experience.Max - experience.Current;
        if (levels > 1)
            needed += 150.0f * static_cast<float>(levels - 1);
        experience.Current += needed;
    }
    // Steps until the screen is shown and fully faded in, at most `frames` frames.
    bool StepUntilShown(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            if (Screen->IsShown && Screen->Cards()[0]->SelectButton->IsClickable())
                return true;
            Game.Step();
        }
        return false;
    }
    [[nodiscard]] float TimeScale() const { return Game.Runtime.GetTime().TimeScale(); }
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
    EXPECT_GT(rig.TimeScale(), 0.9f);
}

TEST(LevelUpChoice, ALevelUpHealsAtOnceThenStopsTheGameUntilThePickedUpgradeIsTaken)
{
    ChoiceRig rig(true);
    Health& health = rig.Game.Get<Health>();
    health.Current = 10.0f;
    const int before = rig.SessionLevels();
    rig.GainLevels(1);
    rig.Game.Step(2); // the late list makes the request, the next frame carries it out
    EXPECT_EQ(health.Current, health.Max) << "the level-up itself is carried out at once";
    EXPECT_EQ(rig.SessionLevels(), before) << "no random upgrade";

    ASSERT_TRUE(rig.StepUntilShown(120));
    rig.Game.Step(10);
    EXPECT_LT(rig.TimeScale(), 0.01f) << "the game stands still behind the screen";
    const float clock = rig.Game.Runtime.GetTime().TimeSinceStart();
    rig.Game.Step(60);
    EXPECT_NEAR(rig.Game.Runtime.GetTime().TimeSinceStart(), clock, 0.01f);

    SelectModifierUpgradeCard& card = *rig.Screen->Cards()[2];
    BaseUpgrade* picked = card.Upgrade;
    ASSERT_NE(picked, nullptr);
    const int pickedBefore = picked->SessionLevel;
    ASSERT_TRUE(card.SelectButton->Click());
    rig.Game.Step();
    ASSERT_TRUE(rig.Screen->ApplyButton()->Click());
    EXPECT_EQ(picked->SessionLevel, pickedBefore + 1);
    EXPECT_EQ(rig.SessionLevels(), before + 1) << "the pick is raised instead of a random upgrade";

    rig.Game.Step(120);
    EXPECT_FALSE(rig.Screen->IsVisible());
    EXPECT_GT(rig.TimeScale(), 0.9f) << "the game runs again";
    EXPECT_EQ(rig.SessionLevels(), before + 1) << "nothing more is raised after the screen closes";
}

TEST(LevelUpChoice, SeveralLevelUpsInARowOfferOneChoiceEachOneAfterAnother)
{
    ChoiceRig rig(true);
    const int before = rig.SessionLevels();
    rig.GainLevels(2);
    rig.Game.Step(4);
    EXPECT_EQ(rig.Game.Get<Experience>().Level, 2);
    EXPECT_EQ(rig.Screen->QueuedShowings(), 2);

    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_TRUE(rig.StepUntilShown(180));
        rig.Game.Step(10);
        EXPECT_LT(rig.TimeScale(), 0.01f);
        ASSERT_TRUE(rig.Screen->Cards()[0]->SelectButton->Click());
        rig.Game.Step();
        ASSERT_TRUE(rig.Screen->ApplyButton()->Click());
        EXPECT_EQ(rig.SessionLevels(), before + showing + 1);
        rig.Game.Step(3);
    }
    EXPECT_EQ(rig.Screen->QueuedShowings(), 0);
    rig.Game.Step(120);
    EXPECT_FALSE(rig.Screen->IsVisible());
    EXPECT_EQ(rig.SessionLevels(), before + 2);
}

TEST(LevelUpChoice, TheBotPicksACardAndTakesIt)
{
    ChoiceRig rig(true);
    Vostremar::App::BotPlayer bot(rig.Game.Graphics, *rig.Game.Ui, {});
    const int before = rig.SessionLevels();
    rig.GainLevels(1);
    ASSERT_TRUE(rig.StepUntilShown(120));
    for (int frame = 0; frame < 600 && rig.Screen->IsShown; ++frame) {
        bot.Fill(rig.Game.Input);
        rig.Game.Step();
    }
    EXPECT_FALSE(rig.Screen->IsShown) << "the bot confirmed a pick";
    EXPECT_EQ(rig.SessionLevels(), before + 1);
}

} // namespace
