/*
 * Checks how rewarded advertisements load, show, pay out and fail, without a real ad network. Load
 * and Show only make requests; the answers arrive as callbacks from a later Poll, and the tests
 * write them down and compare whole logs, so order and surplus events count too. In the
 * interactive mode a shown advertisement becomes the active spot, whose countdown moves by the
 * seconds given to Poll until FinishSpot or CloseSpotEarly ends it. The other modes reach their
 * outcome through polling alone.
 */
#include "engine/ads/AdService.h"

#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::AdMode;
using Engine::AdService;
using Engine::RewardedAd;
using Engine::RewardedAdState;

// Subscribes to every notification of an advertisement and writes them down in order.
struct Recorder {
    std::vector<std::string> Events;

    // The handlers hold this recorder and the advertisement by reference, so both must stay in
    // place while a poll can still deliver. With showWhenLoaded, Show is called from inside the
    // loaded handler, which tests a request made in the middle of a delivery.
    void Attach(RewardedAd& ad, bool showWhenLoaded)
    {
        ad.OnLoaded = [this, &ad, showWhenLoaded] {
            Events.push_back("loaded");
            if (showWhenLoaded)
                ad.Show();
        };
        ad.OnFailedToLoad = [this](const std::string& message) { Events.push_back("load failed: " + message); };
        ad.OnShown = [this] { Events.push_back("shown"); };
        ad.OnFailedToShow = [this](const std::string& message) { Events.push_back("show failed: " + message); };
        ad.OnUserRewarded = [this] { Events.push_back("rewarded"); };
        ad.OnClosed = [this](bool rewarded) { Events.push_back(rewarded ? "closed with reward" : "closed early"); };
    }
};

void PollFrames(AdService& service, int frames, float seconds = VostremarTest::FrameSecondsFloat)
{
    for (int frame = 0; frame < frames; ++frame)
        service.Poll(seconds);
}

// Although the spot is set to 5 seconds, three further frames are enough for the whole outcome:
// these modes do not wait for the countdown.
TEST(AdService, HeadlessModesDecideTheOutcome)
{
    struct Case {
        AdMode Mode;
        std::vector<std::string> Expected;
        RewardedAdState FinalState;
    };
    const std::vector<Case> cases = {
        {AdMode::WatchToEnd, {"loaded", "shown", "rewarded", "closed with reward"}, RewardedAdState::Closed},
        {AdMode::CloseEarly, {"loaded", "shown", "closed early"}, RewardedAdState::Closed},
        {AdMode::Unavailable, {"load failed: No advertisement is available"}, RewardedAdState::LoadFailed},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.Mode));
        AdService service({.Mode = testCase.Mode, .SpotSeconds = 5.0f});
        auto ad = service.CreateRewardedAd("Rewarded_Android");
        Recorder recorder;
        recorder.Attach(*ad, true);
        ad->Load();
        EXPECT_TRUE(recorder.Events.empty()) << "nothing is delivered inside Load";
        service.Poll(0.0f);
        ASSERT_FALSE(recorder.Events.empty());
        // For the first two modes the single event is "loaded", whose handler has just called
        // Show; for Unavailable it is the load failure.
        EXPECT_EQ(recorder.Events.size(), 1u) << "a show made by a handler answers in a later poll";
        PollFrames(service, 3);
        EXPECT_EQ(recorder.Events, testCase.Expected);
        EXPECT_EQ(ad->State(), testCase.FinalState);
        EXPECT_FALSE(service.ActiveSpot().has_value());
    }
}

TEST(AdService, InteractiveSpotCountsDownAndRewardsOnlyAtItsEnd)
{
    AdService service({.Mode = AdMode::Interactive, .SpotSeconds = 5.0f});
    auto watched = service.CreateRewardedAd("Rewarded_Android");
    Recorder recorder;
    recorder.Attach(*watched, true);
    watched->Load();
    // The first poll delivers "loaded" and its handler calls Show; the second delivers "shown".
    // Zero seconds leave the countdown at its full 5.
    PollFrames(service, 2, 0.0f);
    ASSERT_EQ(recorder.Events, (std::vector<std::string>{"loaded", "shown"}));
    auto spot = service.ActiveSpot();
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->AdUnitId, "Rewarded_Android");
    EXPECT_FLOAT_EQ(spot->SecondsLeft, 5.0f);
    EXPECT_FALSE(service.FinishSpot()) << "no reward before the countdown ends";

    // Only this poll counts: 5 - 2 = 3. The NaN and the negative time after it must leave the 3
    // unchanged.
    service.Poll(2.0f);
    service.Poll(std::numeric_limits<float>::quiet_NaN());
    service.Poll(-4.0f);
    EXPECT_FLOAT_EQ(service.ActiveSpot()->SecondsLeft, 3.0f);
    // More time than is left stops the countdown at 0 instead of taking it to -7.
    service.Poll(10.0f);
    spot = service.ActiveSpot();
    EXPECT_FLOAT_EQ(spot->SecondsLeft, 0.0f);
    EXPECT_TRUE(spot->CanFinish);
    // The spot is gone as soon as FinishSpot returns, but the reward and the closing are heard
    // only after the next poll, in that order.
    ASSERT_TRUE(service.FinishSpot());
    EXPECT_FALSE(service.ActiveSpot().has_value());
    service.Poll(0.0f);
    EXPECT_EQ(recorder.Events, (std::vector<std::string>{"loaded", "shown", "rewarded", "closed with reward"}));

    auto skipped = service.CreateRewardedAd("Rewarded_Android");
    Recorder skipper;
    skipper.Attach(*skipped, true);
    skipped->Load();
    // At most 2 of the 5 seconds have passed, so the spot is closed during its countdown. The
    // second close finds no spot and returns false.
    PollFrames(service, 2, 1.0f);
    EXPECT_TRUE(service.CloseSpotEarly());
    EXPECT_FALSE(service.CloseSpotEarly());
    service.Poll(0.0f);
    EXPECT_EQ(skipper.Events, (std::vector<std::string>{"loaded", "shown", "closed early"}));
}

TEST(AdService, MisuseIsAnsweredByFailureNotifications)
{
    AdService service({.Mode = AdMode::Interactive, .SpotSeconds = 5.0f});
    auto first = service.CreateRewardedAd("Rewarded_Android");
    auto second = service.CreateRewardedAd("Rewarded_Android");
    auto unnamed = service.CreateRewardedAd("");
    Recorder firstLog;
    Recorder secondLog;
    Recorder unnamedLog;
    firstLog.Attach(*first, false);
    secondLog.Attach(*second, false);
    unnamedLog.Attach(*unnamed, false);

    // Show before Load is refused, yet the advertisement can still be loaded afterwards. The
    // repeated Load adds no second "loaded" to the log.
    first->Show();
    first->Load();
    first->Load();
    second->Load();
    unnamed->Load();
    service.Poll(0.0f);
    EXPECT_EQ(firstLog.Events, (std::vector<std::string>{"show failed: The advertisement is not loaded", "loaded"}));
    EXPECT_EQ(unnamedLog.Events, (std::vector<std::string>{"load failed: No ad unit id was given"}));

    // The first Show takes the only spot, so the second advertisement is refused although it is
    // loaded.
    first->Show();
    second->Show();
    service.Poll(0.0f);
    EXPECT_EQ(secondLog.Events, (std::vector<std::string>{"loaded", "show failed: Another advertisement is showing"}));
    EXPECT_TRUE(service.CloseSpotEarly());
    service.Poll(0.0f);
    // Load on a closed advertisement does not revive it, so the Show that follows fails as if
    // nothing had been loaded.
    first->Load();
    first->Show();
    service.Poll(0.0f);
    EXPECT_EQ(first->State(), RewardedAdState::Closed) << "a closed advertisement is not reused";
    EXPECT_EQ(firstLog.Events.back(), "show failed: The advertisement is not loaded");
}

TEST(AdService, DroppedAdvertisementsAndAGoneServiceStayQuiet)
{
    AdService service({.Mode = AdMode::Interactive, .SpotSeconds = 5.0f});
    bool heard = false;
    {
        // The only owner goes out of scope between Load and Poll, so the pending "loaded" must be
        // dropped and not delivered.
        auto ad = service.CreateRewardedAd("Rewarded_Android");
        ad->OnLoaded = [&] { heard = true; };
        ad->Load();
    }
    service.Poll(0.0f);
    EXPECT_FALSE(heard);

    {
        auto ad = service.CreateRewardedAd("Rewarded_Android");
        ad->Load();
        service.Poll(0.0f);
        // The spot is active as soon as Show returns, with no poll between, so leaving the block
        // drops an advertisement that is already showing.
        ad->Show();
        ASSERT_TRUE(service.ActiveSpot().has_value());
    }
    EXPECT_FALSE(service.ActiveSpot().has_value()) << "a dropped advertisement takes its spot with it";

    // This advertisement outlives its service. Load and Show must then do nothing, which leaves
    // the state at Created.
    std::shared_ptr<RewardedAd> orphan;
    {
        AdService shortLived({.Mode = AdMode::WatchToEnd, .SpotSeconds = 5.0f});
        orphan = shortLived.CreateRewardedAd("Rewarded_Android");
    }
    orphan->Load();
    orphan->Show();
    EXPECT_EQ(orphan->State(), RewardedAdState::Created);
}

TEST(AdService, ModesReadFromTheirCommandLineNames)
{
    EXPECT_EQ(Engine::ParseAdMode("interactive"), AdMode::Interactive);
    EXPECT_EQ(Engine::ParseAdMode("reward"), AdMode::WatchToEnd);
    EXPECT_EQ(Engine::ParseAdMode("close-early"), AdMode::CloseEarly);
    EXPECT_EQ(Engine::ParseAdMode("unavailable"), AdMode::Unavailable);
    // Names match by exact case, and an unknown or empty one gives no mode instead of a default.
    EXPECT_EQ(Engine::ParseAdMode("Reward"), std::nullopt);
    EXPECT_EQ(Engine::ParseAdMode(""), std::nullopt);
}

} // namespace
