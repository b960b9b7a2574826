/*
 * Checks that the HUD shows the state of the run: bars, level, clock, money, upgrade gauges and
 * the line of queued messages. HudRig builds the HUD, the upgrades and one player entity and
 * starts the system that joins them. The tests then change a component, an upgrade or the session,
 * step the rig and read the widgets, so a change shows only after a step. The message line is the
 * exception: its test steps PlayerLevelUpInfo itself, frame by frame.
 */
#include "support/SessionRig.h"

#include "engine/ui/Widgets.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/core/GameUpgrades.h"
#include "game/items/UpgradeContent.h"
#include "game/player/PlayerCharacteristicsUI.h"
#include "game/assembly/PlayerHudObjects.h"
#include "game/player/PlayerLevelUpInfo.h"
#include "game/player/UpdatePlayerUISystem.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SessionTests;
using Engine::Ecs::Entity;

// The HUD as the session part builds it, the shipped upgrades, one player entity and the
// HUD system.
struct HudRig : SessionRig {
    // Plain pointers to components on scene objects, which the rig does not delete. Hud stays null
    // if the HUD objects could not be built.
    PlayerCharacteristicsUI* Hud = nullptr;
    GameUpgrades* Upgrades = nullptr;
    Entity ThePlayer {};

    HudRig()
    {
        SceneBuild build = Build();
        Engine::SceneObject* hud = AddPlayerHudObjects(build);
        Hud = hud ? hud->GetComponent<PlayerCharacteristicsUI>() : nullptr;
        Upgrades = CreateGameUpgrades(Runtime.GetScene(), VostremarTest::ShippedContent().Upgrades)
                       .GetComponent<GameUpgrades>();
        auto& world = EcsWorlds::Game();
        ThePlayer = world.NewEntity();
        world.GetPool<Player>().Replace(ThePlayer, {});
        // The figures give round fractions that the bars can be checked against: 75 of 150 is 0.5
        // and 30 of 120 is 0.25.
        world.GetPool<Health>().Replace(ThePlayer, Health {75.0f, 150.0f});
        world.GetPool<Experience>().Replace(ThePlayer, Experience {0, 30.0f, 120.0f});
        world.GetPool<Money>().Replace(ThePlayer, Money {1234});
        // Started last, when the HUD, the upgrades and the player it works on are in place.
        Start<UpdatePlayerUISystem>();
    }
};

TEST(UpdatePlayerUISystem, WritesBarsLevelClockAndMoneyOfThePlayer)
{
    HudRig rig;
    ASSERT_NE(rig.Hud, nullptr);
    ASSERT_NE(rig.Hud->HealthBar, nullptr);
    EXPECT_EQ(rig.Hud->HealthBar->Name, "HealthBar");
    EXPECT_EQ(rig.Hud->ExperienceBar->Name, "ExperienceBar");
    EXPECT_EQ(rig.Hud->SessionTimeLabel->Name, "SessionTime");
    EXPECT_EQ(rig.Hud->CollectedMoneyLabel->Name, "CollectedMoney");
    EXPECT_EQ(rig.Hud->LevelLabel->Name, "Level");
    // 125.9 s are 2 minutes and 5.9 seconds. The clock cuts the fraction off, so it reads 02:05
    // and not 02:06.
    rig.Session->UnscaledTime = 125.9f;
    rig.Step();

    EXPECT_FLOAT_EQ(rig.Hud->HealthBar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(rig.Hud->HealthBar->RectSize().x, 384.0f) << "150 maximum health: 1.5 x 256 units";
    EXPECT_FLOAT_EQ(rig.Hud->ExperienceBar->Value(), 0.25f);
    EXPECT_EQ(rig.Hud->LevelLabel->Value, "1");
    EXPECT_EQ(rig.Hud->SessionTimeLabel->Value, "02:05");
    EXPECT_EQ(rig.Hud->CollectedMoneyLabel->Value, "1234$");

    // 3725 s are 1 hour, 2 minutes and 5 seconds. The clock leaves the hour out and reads the same
    // as before, so it is the level, stored from 0 and shown from 1, that proves this frame was
    // written.
    rig.Session->UnscaledTime = 3725.0f;
    EcsWorlds::Game().GetPool<Experience>().Get(rig.ThePlayer).Level = 4;
    rig.Step();
    EXPECT_EQ(rig.Hud->SessionTimeLabel->Value, "02:05");
    EXPECT_EQ(rig.Hud->LevelLabel->Value, "5");
}

TEST(UpdatePlayerUISystem, AGaugeShowsOnlyOnceItsUpgradeIsTakenInTheRun)
{
    HudRig rig;
    // Health gets a permanent level only and Damage a session level only, which shows that the
    // session level alone decides whether a gauge is visible.
    rig.Upgrades->HealthUpgrade->GlobalLevel = 9;
    rig.Upgrades->DamageUpgrade->SessionLevel = 3;
    rig.Step();
    const PlayerCharacteristicsUpgradesUI& gauges = *rig.Hud->Upgrades;
    EXPECT_FALSE(gauges.HealthUpgrade->Root()->ActiveSelf()) << "a permanent level alone shows no gauge";
    EXPECT_TRUE(gauges.DamageUpgrade->Root()->ActiveSelf());
    EXPECT_FLOAT_EQ(gauges.DamageUpgrade->ProgressBar()->Value(), 3.0f);
    EXPECT_FLOAT_EQ(gauges.DamageUpgrade->ProgressBar()->MaxValue(),
        static_cast<float>(rig.Upgrades->DamageUpgrade->MaxSessionLevel));

    PlayerCharacteristicsUpgradeElement& element = *gauges.SpeedUpgrade;
    // The order matters: the value goes in before the larger maximum. If it were cut to the old
    // maximum on the way in, raising the limit afterwards could not bring the 7 back.
    element.SetCurrentValue(7);
    element.SetMaxValue(8);
    EXPECT_FLOAT_EQ(element.ProgressBar()->Value(), 7.0f) << "a value above the old maximum survives the new one";
}

// The text of the message line in each frame of a run of frames.
std::vector<std::string> ShownTexts(PlayerLevelUpInfo& info, int frames)
{
    // Holds one entry per frame. Below half opacity a frame counts as empty, so the fade between
    // two messages leaves a gap in the record.
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        info.Step(VostremarTest::FrameSecondsFloat);
        const bool visible = info.MessageText->Color.a > 0.5f;
        shown.push_back(visible ? info.MessageText->Value : "");
    }
    return shown;
}

TEST(PlayerLevelUpInfo, QueuedMessagesShowOneAfterAnotherForTheirDuration)
{
    HudRig rig;
    PlayerLevelUpInfo& info = *rig.Hud->LevelUpInfo;
    info.Show("Rifle taken");
    info.Show("Damage level up");
    info.Show("Speed level up");
    // Nine seconds, or 540 frames, leave room for three messages of about two seconds each and the
    // fades around them.
    const std::vector<std::string> shown = ShownTexts(info, 60 * 9);

    std::vector<std::string> order;
    std::vector<int> lengths;
    for (const std::string& text : shown) {
        if (text.empty())
            continue;
        // Squeezes the frames into runs of equal text, with the length of each run beside it.
        // Equal neighbours would merge into one run, so the three messages have to differ. A
        // message that came back later would add an entry and break the expected order.
        if (order.empty() || order.back() != text) {
            order.push_back(text);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    const std::vector<std::string> expected {"Rifle taken", "Damage level up", "Speed level up"};
    EXPECT_EQ(order, expected) << "one after another, with the text faded out between them";
    for (int frames : lengths) {
        // The bounds are 1.83 s and 2.25 s at 60 frames a second. They apply to the time above
        // half opacity, not to the whole fade.
        EXPECT_GE(frames, 110);
        EXPECT_LE(frames, 135);
    }
    EXPECT_FALSE(info.CurrentMessage().has_value());
    EXPECT_EQ(info.QueuedCount(), 0u);
    EXPECT_LT(info.MessageBackground->Color.a, 0.001f) << "the backing fades after the last message";
}

} // namespace
