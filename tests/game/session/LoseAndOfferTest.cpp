/*
 * Plays the end of a run with the real session screens: requests and button clicks go in, and the
 * tests read the banked profile, the screens and the time scale. A Lose request banks the run and
 * opens the lose screen, while a OneMoreAttempt request opens the offer, whose buttons either
 * resume the run or end it. Delays are pinned by stepping to just before and just after the
 * expected moment. IsShown changes as soon as a screen is told to show or hide, whereas IsVisible
 * also covers the fade. The final test reloads the scene and counts the canvases.
 */
#include "support/SessionRig.h"

#include "engine/ui/Widgets.h"
#include "game/assembly/SessionSceneObjects.h"
#include "game/player/PlayerHealthSystems.h"
#include "game/session/LoseScreen.h"
#include "game/session/LoseSystems.h"
#include "game/session/OneMoreAttemptScreen.h"
#include "game/session/PauseScreen.h"
#include "game/session/UpdateTimeScaleSystem.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace SessionTests;

// The whole session part of the scene (HUD, screens, advertisement spot) over the run's
// managers, with the three systems of losing and the time scale.
struct LoseRig : SessionRig {
    // The three pointers are borrowed from the scene, which owns the screens. They are of no use
    // once their objects are destroyed.
    OneMoreAttemptScreen* Offer = nullptr;
    LoseScreen* Lost = nullptr;
    PauseScreen* Pause = nullptr;

    explicit LoseRig(Engine::AdMode ads = Engine::AdMode::WatchToEnd)
    {
        // The mode is chosen before the scene objects are built, so it is in force from their
        // first frame.
        Ads.SetMode(ads);
        SceneBuild build = Build();
        AddSessionObjects(build);
        // Possible only after AddSessionObjects, which creates the screens being looked up.
        Offer = Runtime.GetScene().FindFirst<OneMoreAttemptScreen>();
        Lost = Runtime.GetScene().FindFirst<LoseScreen>();
        Pause = Runtime.GetScene().FindFirst<PauseScreen>();
        Start<PlayerDeathSystem, UpdateTimeScaleSystem, OneMoreAttemptSystem, OnLoseSystem>();
        // One frame has passed before any test begins, so the screens and systems have been
        // through an update.
        Step();
    }
    // Searches everything below the canvas root and returns the first button of that name, or
    // nullptr if there is none. The canvas itself must exist, as it is dereferenced without a
    // test.
    [[nodiscard]] Engine::Button* Button(const char* canvas, const char* name) const
    {
        std::vector<Engine::Button*> buttons;
        Ui.FindCanvas(canvas)->Root().CollectInChildren(buttons);
        for (Engine::Button* button : buttons) {
            if (button->Name == name)
                return button;
        }
        return nullptr;
    }
    // Fills in a run and a profile whose sums are easy to follow: money 1000 + 250 = 1250, kills
    // 5000 + 120 = 5120, time 100 + 4500 = 4600 seconds. Nothing is banked until a Lose request is
    // handled.
    void PlayRun()
    {
        Session->Level = 6;
        Session->Kills = 120;
        Session->Shots = 900;
        Session->CollectedWeapons = 3;
        Session->CollectedExperience = 123.7f;
        Session->CollectedMoney = 250;
        Session->UnscaledTime = 4500.0f;
        Profile->Money = 1000;
        Profile->TotalKills = 5000;
        Profile->TotalTime = 100.0f;
    }
};

TEST(OnLoseSystem, BanksTheRunOnceAndShowsTheLoseScreenAfterItsDelay)
{
    LoseRig rig;
    ASSERT_NE(rig.Lost, nullptr);
    rig.PlayRun();
    rig.Request(Lose {.Instant = false});
    rig.Step();
    // The request is used up in the frame that banks the run; only the screen waits for its delay.
    EXPECT_EQ(rig.Count<Lose>(), 0);
    EXPECT_EQ(rig.Profile->Money, 1250);
    EXPECT_EQ(rig.Profile->TotalKills, 5120);
    EXPECT_FLOAT_EQ(rig.Profile->TotalTime, 4600.0f);

    // 2.9 seconds and then 0.2 more put the two checks on either side of a three-second delay.
    rig.StepSeconds(2.9);
    EXPECT_FALSE(rig.Lost->IsShown);
    rig.StepSeconds(0.2);
    EXPECT_TRUE(rig.Lost->IsShown);
    // 4500 seconds are 75 minutes, and the clock shows only the part within the hour.
    EXPECT_EQ(rig.Lost->_sessionTime->Value, "15:00");
    EXPECT_EQ(rig.Lost->_collectedExperience->Value, "124");
    EXPECT_EQ(rig.Lost->_collectedMoney->Value, "250$");
    EXPECT_EQ(rig.Lost->_maxLevel->Value, "6");
    EXPECT_EQ(rig.Lost->_kills->Value, "120");
    EXPECT_EQ(rig.Lost->_shots->Value, "900");
    EXPECT_EQ(rig.Lost->_collectedWeapons->Value, "3");

    // Banking again would raise the money to 1500. Even an instant request must leave it at 1250.
    rig.Request(Lose {.Instant = true});
    rig.StepSeconds(5.0);
    EXPECT_EQ(rig.Profile->Money, 1250) << "a second request of the same run banks nothing";
    EXPECT_TRUE(rig.Lost->IsVisible());
    // By now the game is practically stopped behind the lose screen.
    EXPECT_LT(rig.TimeScale(), 0.001f);
}

TEST(OnLoseSystem, BankingAtTheTopOfTheRangeStopsThereInsteadOfTurningNegative)
{
    LoseRig rig;
    rig.PlayRun();
    // Only 100 below the limit, with far more than that to add: a plain int sum would overflow,
    // which is undefined behaviour in C++. The kills start at the limit itself and have 120 to
    // add.
    rig.Profile->Money = std::numeric_limits<int>::max() - 100;
    rig.Profile->TotalKills = std::numeric_limits<int>::max();
    rig.Session->CollectedMoney = std::numeric_limits<int>::max();
    rig.Request(Lose {.Instant = true});
    rig.Step();
    EXPECT_EQ(rig.Profile->Money, std::numeric_limits<int>::max());
    EXPECT_EQ(rig.Profile->TotalKills, std::numeric_limits<int>::max());
}

TEST(OnLoseSystem, AFinishFromThePauseScreenShowsTheLoseScreenAtOnceAndBanksOnce)
{
    LoseRig rig;
    rig.PlayRun();
    rig.Pause->Show();
    rig.Step();
    auto* finish = rig.Button("PauseScreen", "Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->Click());
    // Read before any step, so the click itself must hide the pause screen.
    EXPECT_FALSE(rig.Pause->IsShown);
    rig.Step();
    EXPECT_TRUE(rig.Session->OneMoreAttempt) << "a run without a player is ended all the same";
    EXPECT_TRUE(rig.Lost->IsShown) << "no delay after a finish";
    // Banking is tied to the run and not to the request, so this late second request must leave
    // money and kills as they are.
    rig.Request(Lose {.Instant = false}); // what the state machine adds a frame later
    rig.Step();
    EXPECT_EQ(rig.Profile->Money, 1250);
    EXPECT_EQ(rig.Profile->TotalKills, 5120);
}

TEST(OneMoreAttemptSystem, TheOfferAppearsTwoRealSecondsAfterTheRequest)
{
    LoseRig rig;
    rig.Request(OneMoreAttempt {});
    rig.Step();
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 0);
    // 1.9 and then 0.2 seconds lie on either side of the two-second delay.
    rig.StepSeconds(1.9);
    EXPECT_FALSE(rig.Offer->IsShown);
    rig.StepSeconds(0.2);
    EXPECT_TRUE(rig.Offer->IsShown);
    rig.StepSeconds(1.0);
    EXPECT_TRUE(rig.Offer->IsVisible());
    // The open offer brings the game to a near stop, as the lose screen does.
    EXPECT_LT(rig.TimeScale(), 0.001f);
}

TEST(OneMoreAttemptScreen, AWatchedAdvertisementSetsTheRunPlayingAgain)
{
    LoseRig rig(Engine::AdMode::WatchToEnd);
    // Set by hand, because the system that moves the session into this state is not among those
    // the rig starts.
    rig.Session->State = GameSessionState::OneMoreAttempt;
    rig.Offer->Show();
    rig.StepSeconds(1.0);
    ASSERT_TRUE(rig.Button("OneMoreAttemptScreen", "Continue")->Click());
    // Checked straight after the click: the button is locked and dimmed before the advertisement
    // has finished, so it cannot be started twice.
    EXPECT_FALSE(rig.Offer->ContinueButtonCanvasGroup->Interactable);
    EXPECT_FLOAT_EQ(rig.Offer->ContinueButtonCanvasGroup->Alpha(), 0.25f);
    rig.StepSeconds(0.5);
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing);
    EXPECT_FALSE(rig.Offer->IsShown);
    rig.StepSeconds(2.0);
    EXPECT_FALSE(rig.Offer->IsVisible());
    // The time scale has climbed back from nearly zero to the normal game speed of 1.25.
    EXPECT_NEAR(rig.TimeScale(), 1.25f, 1e-3f);
    EXPECT_EQ(rig.Count<Lose>(), 0);
}

TEST(OneMoreAttemptScreen, AFailedOrUnwatchedAdvertisementLeavesTheOfferWithContinueDisabled)
{
    // Two ways of earning no reward, an advertisement that cannot be shown and one closed before
    // its end, must both leave the decision open.
    for (Engine::AdMode mode : {Engine::AdMode::Unavailable, Engine::AdMode::CloseEarly}) {
        LoseRig rig(mode);
        rig.Session->State = GameSessionState::OneMoreAttempt;
        rig.Offer->Show();
        rig.Step();
        Engine::Button* proceed = rig.Button("OneMoreAttemptScreen", "Continue");
        ASSERT_TRUE(proceed->Click());
        rig.StepSeconds(1.0);
        EXPECT_EQ(rig.Session->State, GameSessionState::OneMoreAttempt);
        EXPECT_TRUE(rig.Offer->IsShown);
        // Click reports whether the press was accepted, so false means that the button is still
        // disabled.
        EXPECT_FALSE(proceed->Click()) << "continue stays disabled for the rest of the run";

        ASSERT_TRUE(rig.Button("OneMoreAttemptScreen", "Exit")->Click());
        // Exit changes the state at once, but the lose screen needs the following frame to appear.
        EXPECT_EQ(rig.Session->State, GameSessionState::LoseScreen);
        EXPECT_FALSE(rig.Offer->IsShown);
        rig.Step();
        EXPECT_TRUE(rig.Lost->IsShown) << "declining shows the lose screen at once";
    }
}

TEST(OneMoreAttemptScreen, TheBackKeyHidesTheOfferAndOpensThePauseScreen)
{
    LoseRig rig;
    rig.Offer->Show();
    rig.StepSeconds(0.5);
    rig.PressEscape();
    EXPECT_FALSE(rig.Offer->IsShown);
    EXPECT_TRUE(rig.Pause->IsShown);
    // The test never put the session into OneMoreAttempt, so Playing here means that the back key
    // left the state untouched.
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing) << "nothing is decided";
}

TEST(OneMoreAttemptScreen, ADelayedShowOfADestroyedScreenDoesNotRun)
{
    LoseRig rig;
    // Both delays are still running when the screens are destroyed. The two seconds stepped below
    // pass their end, so a callback that outlived its screen would run on a destroyed object.
    rig.Offer->DelayerShow(1.0f);
    rig.Lost->DelayerShow(1.0f);
    rig.Systems.Stop(); // the systems go with the scene, as they do when it is left
    rig.Runtime.GetScene().Destroy(rig.Offer->Object());
    rig.Runtime.GetScene().Destroy(rig.Lost->Object());
    rig.StepSeconds(2.0);
    EXPECT_EQ(rig.Runtime.GetScene().FindFirst<OneMoreAttemptScreen>(), nullptr);
}

} // namespace

namespace {

using namespace SessionTests;

TEST(SessionSceneObjects, AReloadedSceneHasOnlyItsOwnScreens)
{
    SessionRig rig;
    // The scene is registered with a builder, so each load creates the session objects anew.
    rig.Runtime.RegisterScene(1, [](Engine::Runtime& runtime) {
        SceneBuild build {runtime, runtime.GetScene()};
        AddSessionObjects(build);
    });
    ASSERT_TRUE(rig.Runtime.LoadSceneNow(1));
    rig.Step();
    const std::size_t canvases = rig.Ui.Canvases().size();
    EXPECT_EQ(canvases, 7u) << "HUD, off-screen markers, controls hint, pause, offer, lose and the advertisement spot";
    ASSERT_TRUE(rig.Runtime.LoadScene(1));
    rig.Step();
    // An update of zero length lets the UI refresh its canvases without moving any animation
    // forward.
    rig.Ui.Update(0.0f);
    // The same number as after the first load; canvases left over from the old scene would raise
    // it above seven.
    EXPECT_EQ(rig.Ui.Canvases().size(), canvases);
    EXPECT_NE(rig.Runtime.GetScene().FindFirst<LoseScreen>(), nullptr);
}

} // namespace
