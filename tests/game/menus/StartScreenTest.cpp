/*
 * Drives the menu and shop scenes through a rig that loads them, taps widgets and steps frames,
 * then checks what the player would see: buttons, windows, icons, layout, the money counter and
 * the scenery. Stored values go in before a scene is loaded, because the profile and the widgets
 * take them up as it starts; later changes are made on the profile or the widgets directly.
 * Several tests set the time scale to zero, so that only what runs on real time can still move.
 * The overlay fade and the text lookup are called directly, without a scene.
 */
#include "game/menus/MenuComponents.h"
#include "game/menus/MenuHorde.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/StartScreen.h"
#include "game/core/FadingScreen.h"

#include "support/LogCapture.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "support/MenuRig.h"

#include "foundation/Localization/LocalizationManager.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace Zelvorin::Vostremar;
using MenuTests::MenuRig;

// The rig with shortcuts to the start screen. Constructed with true it stands for a phone,
// otherwise for a desktop.
struct Menu : MenuRig {
    using MenuRig::MenuRig;
    Engine::Button& Button(const std::string& name)
    {
        // The name must exist on the start screen: a missing one is reported here, but the pointer
        // is still read to return the reference.
        Engine::Button* button = Widget<Engine::Button>("StartScreen", name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    std::string Money() { return Widget<Engine::Text>("StartScreen", "Amount")->Value; }
};

TEST(StartScreen, ServicesButtonsAppearOnAPhoneAtOnceAndOnTheDesktopOnceTheServicesAreUp)
{
    Menu desktop;
    // Set before loading, so the menu comes up while the answer is still outstanding.
    desktop.DeliverServiceReplies = false; // the services' start-up has not answered yet
    desktop.Load(MenuScene);
    for (const char* name : {"AchievementsButton", "LeaderboardsButton", "HistoryButton"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(desktop.Button(name).ActiveInHierarchy()) << "not before the services answer";
        // Hidden buttons must not be wired either: the listeners arrive together with the
        // services.
        EXPECT_EQ(desktop.Button(name).OnClick.ListenerCount(), 0u);
    }
    desktop.DeliverServiceReplies = true;
    // First the services finish their outstanding work, then two frames let the menu take up the
    // answer and show the buttons.
    desktop.Services->WaitForIdle();
    desktop.Frames(2);
    for (const char* name : {"AchievementsButton", "LeaderboardsButton", "HistoryButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(desktop.Button(name).ActiveInHierarchy());
        EXPECT_GE(desktop.Button(name).OnClick.ListenerCount(), 1u);
    }

    // No frame or wait between loading and the checks: on a phone the buttons are there from the
    // start, and a tap is accepted before sign-in has ended.
    Menu phone(true);
    phone.Load(MenuScene);
    ASSERT_TRUE(phone.Button("LeaderboardsButton").ActiveInHierarchy());
    ASSERT_TRUE(phone.Tap(phone.Button("LeaderboardsButton")));
    EXPECT_EQ(phone.Services->RequestedView(), Engine::ServicesView::Leaderboards) << "asked at once, before sign-in";
    ASSERT_TRUE(phone.Tap(phone.Button("AchievementsButton")));
    EXPECT_EQ(phone.Services->RequestedView(), Engine::ServicesView::Achievements);
    phone.Services->WaitForIdle();
    // Takes in the results of the work that has just finished, before the sign-in state is read.
    phone.Services->Poll();
    EXPECT_TRUE(phone.Services->IsSignedIn());
}

TEST(StartScreen, MenuButtonsOpenTheWindowsAndTheShop)
{
    Menu menu;
    menu.Load(MenuScene);
    ASSERT_TRUE(menu.Tap(menu.Button("SettingsButton")));
    EXPECT_TRUE(menu.Find<SettingsWindow>().IsShown);
    menu.PressEscape();
    // A second of frames lets the window fade out, so it no longer covers the start screen when
    // the next button is tapped.
    menu.Frames(60);
    ASSERT_TRUE(menu.Tap(menu.Button("CreditsButton")));
    EXPECT_TRUE(menu.Find<MusicCreditsWindow>().IsShown);
    menu.PressEscape();
    // The window counts as closed right at the key press, although its fade is still to come.
    EXPECT_FALSE(menu.Find<MusicCreditsWindow>().IsShown);
    menu.Frames(60);
    ASSERT_TRUE(menu.Tap(menu.Button("UpgradesButton")));
    // The change to the shop takes effect with the next frame.
    menu.Frames(1);
    EXPECT_EQ(menu.Runtime.ActiveSceneIndex(), ShopScene);
    EXPECT_EQ(menu.Ui.FindCanvas("StartScreen"), nullptr) << "the menu's canvases go with it";
}

// Every captioned button of the menu and the shop shows the icon of its action: one icon per
// action, and buttons of the same action (the shop's buy buttons) share it.
TEST(MenuIcons, EveryCaptionedButtonShowsTheIconOfItsOwnAction)
{
    Menu menu(true);
    // Two maps check the pairing both ways: a button name keeps one icon, and an icon belongs to
    // one button name. They outlive the scene change, so menu and shop are compared with each
    // other.
    std::map<std::string, std::string> iconOfButton;
    std::map<std::string, std::string> buttonOfIcon;
    auto check = [&](const char* canvasName) {
        SCOPED_TRACE(canvasName);
        Engine::Canvas* canvas = menu.Ui.FindCanvas(canvasName);
        ASSERT_NE(canvas, nullptr);
        std::vector<Engine::Button*> buttons;
        canvas->Root().CollectInChildren(buttons);
        int captioned = 0;
        for (Engine::Button* button : buttons) {
            // Buttons without a caption are outside this rule and are passed over.
            if (!button->FindChild("Caption"))
                continue;
            ++captioned;
            auto* icon = dynamic_cast<Engine::Text*>(button->FindChild("Icon"));
            ASSERT_NE(icon, nullptr) << button->Name << " has no icon";
            EXPECT_FALSE(icon->Icon.empty()) << button->Name;
            EXPECT_FALSE(icon->Value.empty()) << button->Name << " has no fall-back letters";
            EXPECT_NE(icon->Value, "?") << button->Name << " names an icon the game does not have";
            // When the key is already known, emplace leaves the first entry and returns it, so the
            // comparison is with what was seen first; a new key compares with itself and passes.
            // Buy buttons share one name and so may share an icon, while two differently named
            // buttons with the same icon fail below.
            const auto [known, fresh] = iconOfButton.emplace(button->Name, icon->Icon);
            EXPECT_EQ(known->second, icon->Icon) << button->Name << " changes its icon";
            const auto [owner, first] = buttonOfIcon.emplace(icon->Icon, button->Name);
            EXPECT_EQ(owner->second, button->Name) << "shares its icon with another action";
            (void)fresh;
            (void)first;
        }
        // Without this, a canvas with no captioned buttons would pass unchecked.
        EXPECT_GT(captioned, 0);
    };
    menu.Load(MenuScene);
    for (const char* canvas : {"StartScreen", "SelectWeaponScreen", "SettingsWindow", "GameplayWindow", "MusicCreditsWindow"})
        check(canvas);
    menu.Load(ShopScene);
    check("UpgradeModifiersScreen");
    EXPECT_GE(buttonOfIcon.size(), 12u) << "start screen, selection, windows and shop actions";
}

// Behind the platform the horde comes on at a shamble, on real time, and never reaches it;
// it is scenery, so nothing of it is drawn as an enemy.
TEST(MenuHorde, WalkersComeTowardsTheViewerAndStayBehindThePlatform)
{
    Menu menu;
    menu.Load(MenuScene);
    auto& horde = menu.Find<MenuHorde>();
    const std::span<Engine::SceneObject* const> walkers = horde.Object().Children();
    ASSERT_GE(walkers.size(), 6u);
    std::vector<float> startZ;
    for (Engine::SceneObject* walker : walkers) {
        startZ.push_back(walker->GetTransform().Position().z);
        std::vector<Engine::MeshRenderer*> renderers;
        walker->GetComponentsInChildren(renderers, true);
        for (const Engine::MeshRenderer* renderer : renderers)
            EXPECT_TRUE(renderer->SeenAs.empty()) << walker->Name();
    }
    menu.Runtime.GetTime().SetTimeScale(0.0f); // real time still runs
    // A quarter of a second at the test's frame rate, enough to see each walker move.
    menu.Frames(15);
    // A smaller z is nearer to the viewer.
    for (std::size_t i = 0; i < walkers.size(); ++i)
        EXPECT_LT(walkers[i]->GetTransform().Position().z, startZ[i]) << "walker " << i << " comes closer";
    // Forty seconds, looked at once a second, so the limits are tested over a long walk and not
    // just near the starting places.
    for (int second = 0; second < 40; ++second) {
        menu.Frames(60);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // The limits are given relative to the horde's origin, so the position is too. The
            // small allowances below are for float rounding.
            const glm::vec3 at = walkers[i]->GetTransform().Position() - horde.Origin;
            EXPECT_GE(at.z, horde.NearZ - 1e-3f) << "walker " << i << " reached the platform";
            EXPECT_LE(at.z, horde.FarZ + 1e-3f);
            EXPECT_LE(std::abs(at.x - horde.WidthCentre), horde.HalfWidth + 1e-3f);
            EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the floor";
        }
    }
}

// Every widget of every menu and shop screen lies inside the window, from the usual 16:9 down
// to a small laptop's 1024 x 600 and a short 1280 x 400 strip (a list's rows may scroll).
TEST(MenuLayout, NothingIsCutOffFromFullHdDownToSmallAndShortWindows)
{
    struct Size {
        int Width;
        int Height;
    };
    // The shapes range from 1280 x 400, the widest, to 800 x 600, the narrowest for its height.
    const Size sizes[] = {{1920, 1080}, {1280, 720}, {1024, 600}, {1280, 400}, {800, 600}};
    auto inside = [](Menu& menu, const char* canvasName) {
        Engine::Canvas* canvas = menu.Ui.FindCanvas(canvasName);
        ASSERT_NE(canvas, nullptr) << canvasName;
        std::vector<Engine::Widget*> widgets;
        canvas->Root().CollectInChildren(widgets);
        // Rectangles and size are both in canvas units, so the comparison holds whatever the scale
        // to screen pixels; one unit of overhang is allowed.
        const glm::vec2 size = canvas->Size();
        int checked = 0;
        for (Engine::Widget* widget : widgets) {
            if (!widget->ActiveInHierarchy())
                continue;
            bool scrolled = false;
            // Looks for a scroll view among the ancestors. The search starts at the parent, so the
            // scroll view itself is still checked while its contents may reach beyond the edge.
            for (Engine::Widget* up = widget->Parent(); up && !scrolled; up = up->Parent())
                scrolled = dynamic_cast<Engine::ScrollView*>(up) != nullptr && up != widget;
            if (scrolled)
                continue;
            const Engine::UiRect rect = widget->CanvasRect();
            ++checked;
            EXPECT_GE(rect.Min().x, -1.0f) << canvasName << " " << widget->Name;
            EXPECT_GE(rect.Min().y, -1.0f) << canvasName << " " << widget->Name;
            EXPECT_LE(rect.Max().x, size.x + 1.0f) << canvasName << " " << widget->Name;
            EXPECT_LE(rect.Max().y, size.y + 1.0f) << canvasName << " " << widget->Name;
        }
        // Guards against a canvas whose widgets are nearly all hidden or scrolled, which would
        // pass with almost nothing looked at.
        EXPECT_GT(checked, 3) << canvasName;
    };
    for (const Size& screen : sizes) {
        SCOPED_TRACE(testing::Message() << screen.Width << "x" << screen.Height);
        // A new menu for each size, with the size set before loading, so nothing is left over from
        // the previous layout.
        Menu menu(true); // a phone's start screen has the most buttons
        menu.Ui.SetScreenSize(screen.Width, screen.Height);
        menu.Load(MenuScene);
        // Brings the rectangles up to date without stepping a frame.
        menu.Ui.ApplyLayouts();
        for (const char* canvas : {"StartScreen", "SelectWeaponScreen", "SettingsWindow", "GameplayWindow", "MusicCreditsWindow"})
            inside(menu, canvas);
        menu.Load(ShopScene);
        menu.Ui.ApplyLayouts();
        inside(menu, "UpgradeModifiersScreen");
    }
}

TEST(SettingsWindow, SwitchesFollowTheProfileAndWriteItBack)
{
    Menu menu;
    // Only the shadows are stored, so the music switch below shows the profile's default.
    menu.Store("ShadowsEnabled", 0);
    menu.Load(MenuScene);
    SettingsWindow& window = menu.Find<SettingsWindow>();
    EXPECT_TRUE(window.MusicToggle->IsOn());
    EXPECT_FALSE(window.ShadowsToggle->IsOn());

    window.Show();
    menu.Frames(2);
    ASSERT_TRUE(menu.Tap(*window.MusicToggle));
    EXPECT_FALSE(menu.Profile().MusicEnabled) << "written no later than the next frame";

    // No frame passes between the change and the Escape key, so closing the window has to save by
    // itself.
    window.SoundsToggle->SetIsOn(false);
    menu.PressEscape();
    EXPECT_FALSE(window.IsShown);
    EXPECT_FALSE(menu.Profile().SoundsEnabled) << "the back key saves";

    // Changed behind the closed window's back; its switch is still off until Show reads the
    // profile.
    menu.Profile().ShadowsEnabled = true;
    window.Show();
    EXPECT_TRUE(window.ShadowsToggle->IsOn()) << "showing reads the profile again";

    // Leaving the menu's scene brings the profile into the preferences, where the three values end
    // as music 0, sounds 0 and shadows 1.
    menu.Runtime.LoadSceneNow(ShopScene);
    const Engine::PreferenceStore& stored = menu.Platform->Preferences();
    EXPECT_EQ(stored.GetInt("MusicEnabled", -1), 0);
    EXPECT_EQ(stored.GetInt("SoundsEnabled", -1), 0);
    EXPECT_EQ(stored.GetInt("ShadowsEnabled", -1), 1);
}

TEST(MenuWindow, FadeReachesBothEndsExactlyOnRealTime)
{
    float alpha = 0.0f;
    for (int i = 0; i < 200; ++i)
        alpha = StepOverlayFade(alpha, true, VostremarTest::FrameSecondsFloat);
    // Exact equality on purpose: a fade that only drew nearer to its end would never arrive.
    EXPECT_EQ(alpha, 1.0f);
    // A step of 0.05 seconds from 0 gives 0.5005, just over half of the way.
    EXPECT_NEAR(StepOverlayFade(0.0f, true, 0.05f), 0.5f + 0.0005f, 1e-6f);
    for (int i = 0; i < 200; ++i)
        alpha = StepOverlayFade(alpha, false, VostremarTest::FrameSecondsFloat);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(StepOverlayFade(0.3f, true, 1.0f), 1.0f) << "a long frame jumps to the end";
}

TEST(TotalMoneyLabel, ShowsTheMoneyAtOnceThenCountsSmoothlyToAPurchase)
{
    Menu menu;
    // Stored before loading, so the label opens at 500 and does not count up from zero.
    menu.Store("Money", 500);
    menu.Load(MenuScene);
    EXPECT_EQ(menu.Money(), "500$");

    menu.Profile().Money = 400;
    menu.Runtime.GetTime().SetTimeScale(0.0f); // counts on real time
    float previous = 500.0f;
    auto& counter = menu.Find<TotalMoneyLabel>();
    for (int i = 0; i < 30; ++i) {
        menu.Frames(1);
        // The value may stand still or fall but never rise on the way from 500 to 400.
        EXPECT_LE(counter.CurrentValue(), previous);
        previous = counter.CurrentValue();
    }
    EXPECT_GT(counter.CurrentValue(), 400.0f) << "still on its way after half a second";
    // Two more seconds must end on exactly 400, not merely close to it.
    menu.Frames(120);
    EXPECT_EQ(counter.CurrentValue(), 400.0f);
    EXPECT_EQ(menu.Money(), "400$");
    // Values on the way are rounded to the nearest whole number: 899.5 goes up to 900 and 899.49
    // down to 899.
    EXPECT_EQ(TotalMoneyLabel::Format(899.5f), "900$");
    EXPECT_EQ(TotalMoneyLabel::Format(899.49f), "899$");
}

TEST(OpenURL, AnEmptyLinkIsLoggedAndNothingOpens)
{
    // Starts capturing before the menu exists, so nothing logged from loading onwards is missed.
    VostremarTest::LogCapture log;
    Menu menu;
    menu.Load(MenuScene);
    auto& opener = menu.Find<OpenURL>();
    EXPECT_FALSE(opener.URL.empty()) << "the credits window's link is authored";
    opener.URL.clear();
    opener.Open();
    const auto problems = log.Problems();
    // Searches the list instead of comparing it whole, so other logged problems do not matter
    // here.
    EXPECT_NE(std::find(problems.begin(), problems.end(), "error Empty URL"), problems.end());
}

TEST(RenderScene, TurnsHalfATurnPerRealSecondAndKeepsItsChildrenAtUnitScale)
{
    Menu menu;
    menu.Load(MenuScene);
    auto& stage = menu.Find<RenderScene>();
    ASSERT_NE(stage.Pivot, nullptr);
    ASSERT_GT(stage.Pivot->ChildCount(), 0u);
    // A wrong scale set on purpose: the stage has to bring the child back to 1 while it turns.
    stage.Pivot->GetChild(0).SetLocalScale({3.0f, 3.0f, 3.0f});
    // The identity rotation, with w first, so the turn starts with the pivot facing +Z.
    stage.Pivot->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    menu.Runtime.GetTime().SetTimeScale(0.0f);
    // Thirty frames are half a second; at 180 degrees a second that makes 90 degrees, although
    // scaled time stands still.
    menu.Frames(30);
    const glm::vec3 quarter = stage.Pivot->Forward();
    EXPECT_NEAR(quarter.x, 1.0f, 1e-3f) << "half a second turns +Z a quarter turn towards +X";
    EXPECT_NEAR(quarter.z, 0.0f, 1e-3f);
    EXPECT_EQ(stage.Pivot->GetChild(0).LocalScale(), glm::vec3(1.0f));
}

TEST(MenuTexts, KnownKeysGiveTheTablesTextAndUnknownOnesTheirTrimmedKey)
{
    Zelvorin::LocalizationManager::LoadFile(VOSTREMAR_SOURCE_DIR "/content/localization.csv");
    Zelvorin::LocalizationManager::ChooseLanguage("en");
    EXPECT_EQ(Localize("weapon_smg_title"), "SMG");
    // Spaces and the tab around a key are removed before the lookup, so this finds the same entry
    // as the bare key.
    EXPECT_EQ(Localize("  upgrade_greed_title \t"), "Greed");
    EXPECT_EQ(Localize("weapon_rocket_launcher_title"), "Rocket launcher") << "the table's text, not a copy in the code";
    // An unknown key comes back trimmed and in angle brackets, which makes a missing text visible
    // on screen.
    EXPECT_EQ(Localize(" missing "), "<missing>");
    // The language belongs to the whole process, so the choice is cleared for the tests that run
    // afterwards.
    Zelvorin::LocalizationManager::ChooseLanguage({});
}

} // namespace
