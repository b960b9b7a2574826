/*
 * Plays the upgrade choice screen without the full game, from a queued showing through its delay,
 * fade, selection and confirmation. ScreenRig builds the screen into the item rig's scene and
 * steps scene and UI together. Most tests call the screen's own methods, while the fade test
 * clicks the widgets. LevelUpSystem runs alongside, so a LevelUp left by the screen is carried out
 * on the next step. Text tables are global state, which the rig sets up and resets around each
 * test.
 */
#include "support/ItemRig.h"

#include "engine/time/Time.h"
#include "engine/ui/UiContext.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/RequestComponents.h"
#include "game/assembly/SceneParts.h"
#include "game/assembly/ChoiceScreenSceneObjects.h"
#include "game/items/LevelIndicatorLayout.h"
#include "game/items/LevelUpSystem.h"
#include "game/items/SelectModifierUpgradeCard.h"
#include "game/items/SelectUpgradeScreen.h"
#include "game/core/GameIcons.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using namespace ItemTests;

// The item rig with a UI context, the choice screen of the game scene, the shipped text table
// read in English and the level-up system running.
struct ScreenRig {
    Engine::UiContext Ui; // outlives the scene, whose screen destroys its canvas
    ItemRig Items;
    SelectUpgradeScreen* Screen = nullptr;

    ScreenRig()
    {
        LocalizationManager::Reset();
        // Each environment lookup answers null, so the machine's own settings cannot change the
        // language. This comes before the table is loaded.
        LocalizationManager::UseEnvironment([](const char*) -> const char* { return nullptr; });
        LocalizationManager::LoadFile(VOSTREMAR_SOURCE_DIR "/content/localization.csv");
        // The UI has to be available as a service before the screen objects are built and born.
        Items.Runtime.SetService(&Ui);
        SceneBuild build {Items.Runtime, Items.Runtime.GetScene()};
        AddChoiceScreenObjects(build);
        // The new objects are brought to life before the screen is looked up and used.
        Items.Runtime.GetScene().BirthPending();
        Screen = Items.Runtime.GetScene().FindFirst<SelectUpgradeScreen>();
        Items.Start<LevelUpSystem>();
    }
    ~ScreenRig()
    {
        // The localization state outlives the rig, so it is cleared again for whichever test comes
        // next.
        LocalizationManager::Reset();
        LocalizationManager::UseEnvironment({});
    }
    // A copy would reset the global text state a second time, and its Screen would point into the
    // other rig's scene.
    ScreenRig(const ScreenRig&) = delete;
    ScreenRig& operator=(const ScreenRig&) = delete;

    void Step(double seconds = Frame)
    {
        // The scene moves first, so the UI update sees what this frame's logic changed.
        Items.Step(seconds);
        Ui.Update(static_cast<float>(seconds));
    }
    void StepSeconds(double seconds)
    {
        // Adding up frame times gathers rounding error. Without the small margin a sum a hair
        // below the target would add a frame; with it, 0.9 seconds is 54 frames.
        for (double t = 0.0; t < seconds - 1e-6; t += Frame)
            Step();
    }
    // Leaves every upgrade but the first `open` at its in-run maximum.
    void LeaveOpen(std::size_t open)
    {
        // LeaveOpen(2) leaves the first two upgrades as they are, and LeaveOpen(0) maxes the whole
        // list.
        for (std::size_t i = open; i < Items.Upgrades->AllUpgrades.size(); ++i)
            Items.Upgrades->AllUpgrades[i]->SessionLevel = Items.Upgrades->AllUpgrades[i]->MaxSessionLevel;
    }
    [[nodiscard]] int SessionLevels() const
    {
        int sum = 0;
        for (const BaseUpgrade* upgrade : Items.Upgrades->AllUpgrades)
            sum += upgrade->SessionLevel;
        return sum;
    }
    [[nodiscard]] SelectModifierUpgradeCard& Card(int index) const { return *Screen->Cards()[static_cast<std::size_t>(index)]; }
};

TEST(SelectUpgradeScreen, AShowingWaitsItsDelayInRealTimeThenOffersThreeDifferentUpgrades)
{
    ScreenRig rig;
    ASSERT_NE(rig.Screen, nullptr);
    rig.Items.Runtime.GetTime().SetTimeScale(0.0f); // the delay runs on real time
    rig.Screen->Show(1.0f);
    // Stops just short of the one second delay; the next 0.2 seconds carry it past.
    rig.StepSeconds(0.9);
    EXPECT_FALSE(rig.Screen->IsShown);
    EXPECT_FALSE(rig.Screen->IsVisible());
    rig.StepSeconds(0.2);
    ASSERT_TRUE(rig.Screen->IsShown);
    EXPECT_TRUE(rig.Screen->IsVisible());

    std::set<BaseUpgrade*> offered;
    for (int i = 0; i < SelectUpgradeScreen::CardCount; ++i) {
        const SelectModifierUpgradeCard& card = rig.Card(i);
        ASSERT_EQ(card.Upgrade, rig.Screen->SelectUpgradeData[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(card.Root->ActiveSelf());
        EXPECT_EQ(card.Title->Value, Localization::Localize(card.Upgrade->LocalizedTitleKey));
        // A leading '<' is taken as the mark of a key without a text.
        EXPECT_NE(card.Title->Value.front(), '<') << card.Upgrade->LocalizedTitleKey << " has a text";
        EXPECT_EQ(card.Description->Value, Localization::Localize(card.Upgrade->LocalizedDescriptionKey));
        EXPECT_EQ(card.IconGlyph->Value, GameIconOf(card.Upgrade->Icon).Letters);
        EXPECT_EQ(card.IconGlyph->Icon, IconGlyph(GameIconOf(card.Upgrade->Icon)));
        EXPECT_EQ(card.Image->Color, GameIconOf(card.Upgrade->Icon).Color);
        EXPECT_EQ(card.LevelIndicatorLayout->Indicators.size(), 5u);
        offered.insert(card.Upgrade);
    }
    // A set drops duplicates, so three entries mean three different upgrades.
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_EQ(rig.Screen->SelectedUpgradeCard, nullptr);
    EXPECT_FALSE(rig.Screen->ApplyButton()->ActiveSelf());
}

TEST(SelectUpgradeScreen, TheFadeMovesOnRealTimeAndLetsPressesInPastHalfway)
{
    ScreenRig rig;
    rig.Items.Runtime.GetTime().SetTimeScale(0.0f);
    rig.Screen->Show(0.0f);
    rig.Step(); // the showing is filled at the end of this frame's routines
    auto* fade = rig.Screen->Object().GetComponent<CanvasGroupController>();
    rig.Step();
    // One frame moves the alpha by ten times the frame time plus a constant 0.01 per second:
    // 0.16667 + 0.00017, about 0.1668. That is well below halfway, so the click after it must
    // fail.
    const float first = 10.0f / 60.0f + 0.01f / 60.0f;
    EXPECT_NEAR(fade->Alpha(), first, 1e-5f);
    EXPECT_FALSE(rig.Card(0).SelectButton->Click()) << "presses pass through while the screen is faint";
    // A second is enough for the fade to reach exactly 1, after which the same button accepts the
    // click.
    rig.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    EXPECT_TRUE(rig.Card(0).SelectButton->Click());
    EXPECT_EQ(rig.Screen->SelectedUpgradeCard, &rig.Card(0));
    // The selected card grows over time, so its size is compared only after a further second. The
    // other cards keep their size.
    rig.StepSeconds(1.0);
    EXPECT_NEAR(rig.Card(0).Root->LocalScale.x, SelectUpgradeScreen::SelectedCardScale, 1e-3f);
    EXPECT_NEAR(rig.Card(1).Root->LocalScale.x, 1.0f, 1e-6f);
    ASSERT_TRUE(rig.Screen->ApplyButton()->ActiveSelf());
    EXPECT_TRUE(rig.Screen->ApplyButton()->Click());
    rig.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
    EXPECT_FALSE(rig.Screen->IsVisible());
}

TEST(SelectUpgradeScreen, ApplyingRaisesThePickAndOneMoreRandomUpgradeThroughALevelUp)
{
    ScreenRig rig;
    const Entity player = rig.Items.AddPlayer(glm::vec3(0.0f), 10.0f, 125.0f);
    rig.Screen->Show(0.0f);
    // Lets the showing fill its cards, since SelectUpgradeData is read right after.
    rig.StepSeconds(0.5);
    BaseUpgrade* picked = rig.Screen->SelectUpgradeData[1];
    const int before = picked->SessionLevel;
    rig.Screen->SelectCenter();
    rig.Screen->ApplySelection();
    EXPECT_EQ(picked->SessionLevel, before + 1);
    EXPECT_FALSE(rig.Screen->IsShown);
    EXPECT_EQ(rig.Screen->QueuedShowings(), 0);
    // Applying only leaves the request. The level-up itself waits for the next step, so the count
    // is still 1 here.
    EXPECT_EQ(rig.Items.Count<LevelUp>(), 1u);
    rig.Screen->ApplySelection(); // a second press while it fades out
    EXPECT_EQ(picked->SessionLevel, before + 1);
    EXPECT_EQ(rig.Items.Count<LevelUp>(), 1u);

    rig.Step();
    EXPECT_EQ(rig.Items.Count<LevelUp>(), 0u);
    // Levels start at zero in this rig, so the sum is the pick plus the one LevelUpSystem adds,
    // even if both went to the same upgrade.
    EXPECT_EQ(rig.SessionLevels(), 2) << "the pick and the level-up's own random upgrade";
    EXPECT_FLOAT_EQ(rig.Items.World().GetPool<Health>().Get(player).Current, 125.0f);
}

TEST(SelectUpgradeScreen, WithTwoCandidatesTheRightCardIsHiddenAndCannotBePicked)
{
    ScreenRig rig;
    rig.LeaveOpen(2);
    rig.Screen->Show(0.0f);
    rig.StepSeconds(0.5);
    ASSERT_EQ(rig.Screen->SelectUpgradeData.size(), 2u);
    // Compared as sets because the order of the cards does not matter.
    const std::set<BaseUpgrade*> offered {rig.Card(0).Upgrade, rig.Card(1).Upgrade};
    const std::set<BaseUpgrade*> open {rig.Items.Upgrades->AllUpgrades[0], rig.Items.Upgrades->AllUpgrades[1]};
    EXPECT_EQ(offered, open);
    EXPECT_TRUE(rig.Card(1).Root->ActiveSelf());
    EXPECT_FALSE(rig.Card(2).Root->ActiveSelf());
    // The right card has no upgrade behind it, so selecting it must leave the screen without a
    // selection, and applying then does nothing.
    rig.Screen->SelectRight();
    EXPECT_FALSE(rig.Screen->AnyUpgradeSelected);
    rig.Screen->ApplySelection();
    EXPECT_TRUE(rig.Screen->IsShown) << "nothing picked, nothing applied";
    EXPECT_EQ(rig.Items.Count<LevelUp>(), 0u);
}

TEST(SelectUpgradeScreen, QueuedShowingsFollowHalfASecondAfterEachOtherAndStartFresh)
{
    ScreenRig rig;
    rig.Screen->Show(0.2f);
    rig.Screen->Show(5.0f); // its own delay is not used
    // Both showings count as queued at once, including the one still waiting for its delay.
    EXPECT_EQ(rig.Screen->QueuedShowings(), 2);
    rig.StepSeconds(0.3);
    ASSERT_TRUE(rig.Screen->IsShown);
    rig.Screen->SelectLeft();
    // Gives the left card time to grow, so the size check at the end proves that the next showing
    // resets it.
    rig.StepSeconds(0.5);
    rig.Screen->ApplySelection();
    EXPECT_EQ(rig.Screen->QueuedShowings(), 1);
    // 0.4 seconds is short of the half second gap, and the 0.2 after it passes the gap.
    rig.StepSeconds(0.4);
    EXPECT_FALSE(rig.Screen->IsShown);
    rig.StepSeconds(0.2);
    ASSERT_TRUE(rig.Screen->IsShown) << "the second showing comes 0.5 s after the first closes";
    EXPECT_FALSE(rig.Screen->AnyUpgradeSelected);
    EXPECT_EQ(rig.Screen->SelectedUpgradeCard, nullptr);
    // Index 1 is the centre card, the resting position when nothing is selected.
    EXPECT_EQ(rig.Screen->SelectedUpgradeCardIndex, 1);
    EXPECT_FALSE(rig.Screen->ApplyButton()->ActiveSelf());
    for (int i = 0; i < SelectUpgradeScreen::CardCount; ++i)
        EXPECT_FLOAT_EQ(rig.Card(i).Root->LocalScale.x, 1.0f);
}

TEST(SelectUpgradeScreen, WithNothingLeftToRaiseAShowingClosesUnseen)
{
    ScreenRig rig;
    rig.LeaveOpen(0);
    rig.Screen->Show(0.0f);
    rig.Screen->Show(0.0f);
    // Ninety frames are a second and a half, room for both showings and the half second between
    // them. Visibility is checked after each frame, so even a brief flash would fail.
    for (int frame = 0; frame < 90; ++frame) {
        rig.Step();
        EXPECT_FALSE(rig.Screen->IsVisible()) << "frame " << frame;
    }
    EXPECT_EQ(rig.Screen->QueuedShowings(), 0);
    EXPECT_EQ(rig.Items.Count<LevelUp>(), 0u);
}

TEST(SelectUpgradeScreen, RegistersForInjectionWhileItLivesAndTakesItsCanvasAlong)
{
    auto rig = std::make_unique<ScreenRig>();
    // A reference to the live list, so the last check sees the list as it is after the screen is
    // gone.
    const auto& injected = EcsInjector::InjectedObjects();
    EXPECT_NE(std::find(injected.begin(), injected.end(), rig->Screen), injected.end());
    ASSERT_NE(rig->Ui.FindCanvas("SelectUpgradeScreen"), nullptr);
    rig->Items.Runtime.GetScene().Destroy(rig->Screen->Object());
    // One step carries the destruction through the scene and the UI before the canvas is looked up
    // again.
    rig->Step();
    EXPECT_EQ(rig->Ui.FindCanvas("SelectUpgradeScreen"), nullptr);
    EXPECT_EQ(std::find(injected.begin(), injected.end(), rig->Screen), injected.end());
}

TEST(LevelIndicatorLayout, SetupReplacesTheMarksWithTheFirstOnesOn)
{
    // The row is declared before the runtime, so it outlives the layout component that points to
    // it.
    Engine::Widget root("Row");
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Levels");
    auto& layout = object.AddComponent<LevelIndicatorLayout>();
    layout.Root = &root;
    layout.Template = [](Engine::Widget& parent) -> Engine::Toggle& { return parent.AddChild<Engine::Toggle>("Mark"); };
    layout.Setup(2, 5);
    ASSERT_EQ(layout.Indicators.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(layout.Indicators[i]->IsOn(), i < 2) << i;
    // The old mark is kept to show that a second Setup destroys it. Destroyed widgets stay in the
    // row until the sweep, so the mark is asked before it and the children are counted after it.
    Engine::Toggle* old = layout.Indicators.front();
    layout.Setup(3, 3);
    EXPECT_TRUE(old->IsDestroyed());
    root.SweepDestroyed();
    EXPECT_EQ(root.ChildCount(), 3u);
    // With three of three on, the last mark is lit too, which it was not with two of five.
    EXPECT_TRUE(layout.Indicators.back()->IsOn());
}

} // namespace
