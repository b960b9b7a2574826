/*
 * Tests the small calculations behind the session's texts, fades and leaderboard scores, mostly by
 * calling them directly with chosen numbers. Text for the player and scores for the services treat
 * fractions differently: experience is rounded for display but truncated for a leaderboard. Time
 * is passed in by hand, so the results do not depend on a running frame loop.
 */
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/FadingScreen.h"
#include "game/session/LeaderboardReport.h"
#include "game/session/LoseScreen.h"
#include "game/core/SessionFormat.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Zelvorin::Vostremar;

TEST(SessionFormat, ClockShowsMinutesAndSecondsOfTheHour)
{
    struct Case {
        float Seconds;
        const char* Shown;
    };
    // Fractions are cut off and whole hours dropped: 125.9 becomes 125 seconds, or 2 minutes and 5
    // seconds. Negative and NaN input reads as zero.
    const Case cases[] = {
        {0.0f, "00:00"},
        {59.99f, "00:59"},
        {125.9f, "02:05"},
        {3725.0f, "02:05"}, // 1 h 2 min 5 s: the hours are not shown
        {4500.0f, "15:00"}, // 75 minutes
        {-3.0f, "00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionFormat::Clock(c.Seconds), c.Shown) << c.Seconds << " s";
}

TEST(SessionFormat, MoneyAndExperienceReadAsWholeNumbers)
{
    EXPECT_EQ(SessionFormat::Money(1234), "1234$");
    EXPECT_EQ(SessionFormat::Money(250), "250$");
    EXPECT_EQ(SessionFormat::Whole(123.7f), "124");
    EXPECT_EQ(SessionFormat::Whole(122.5f), "123"); // halves away from zero
    EXPECT_EQ(SessionFormat::Whole(0.4f), "0");
    EXPECT_EQ(SessionFormat::Text("continue"), "Continue");
    // A key without a translation comes back unchanged.
    EXPECT_EQ(SessionFormat::Text("not_a_key"), "not_a_key");
}

TEST(OverlayFade, ReachesExactlyShownAndHiddenAndMovesFasterOnLongFrames)
{
    float alpha = 0.0f;
    int frames = 0;
    // The frame limit ends the loop even if the fade never arrives, so a mistake shows up as a
    // failed test and not as a hang.
    while (alpha < 1.0f && frames < 10000) {
        alpha = StepOverlayFade(alpha, true, VostremarTest::FrameSecondsFloat);
        ++frames;
    }
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_LT(frames, 600) << "the linear term brings the fade to its end";
    // One step covers ten times the frame time of the remaining gap, plus a linear 0.01 per
    // second. From 0 with a frame of 1/60 s that is about 0.1667 + 0.0002. The first part alone
    // would only creep towards the end.
    EXPECT_FLOAT_EQ(StepOverlayFade(0.0f, true, 1.0f / 60.0f), 10.0f / 60.0f + 0.01f / 60.0f);
    // Ten times 0.2 is 2, more than the whole gap, so the step must stop at the target and not run
    // past it.
    EXPECT_EQ(StepOverlayFade(0.3f, true, 0.2f), 1.0f) << "a frame of 0.1 s or more closes the whole gap";
    EXPECT_EQ(StepOverlayFade(0.3f, false, 0.2f), 0.0f);
    EXPECT_EQ(StepOverlayFade(0.0f, false, 0.0f), 0.0f);
}

TEST(LeaderboardScores, ReportTheRunAndTheBankedTotalsTruncated)
{
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Run");
    GameSession& session = object.AddComponent<GameSession>();
    GameData& profile = object.AddComponent<GameData>();
    session.Level = 7;
    session.CollectedExperience = 812.9f;
    session.Kills = 140;
    session.UnscaledTime = 12.9f;
    session.CollectedMoney = 33;
    profile.SessionsCount = 4;
    profile.TotalKills = 1140;
    profile.TotalTime = 600.99f;

    const LeaderboardScores scores = LeaderboardScores::Of(session, profile);
    // The order is fixed: level, runs, experience, kills, session time, money, total kills, total
    // time. Fractions are dropped, so 812.9 gives 812 and 600.99 gives 600.
    const std::array<std::int64_t, 8> expected {7, 4, 812, 140, 12, 33, 1140, 600};
    EXPECT_EQ(scores.Values, expected);

    // Infinity has no integer value and converting it directly is undefined behaviour, so the
    // score is expected to be 0.
    session.UnscaledTime = std::numeric_limits<float>::infinity();
    EXPECT_EQ(LeaderboardScores::Of(session, profile).Values[4], 0);
}

TEST(LoseScreenPanel, GroupsFadeInOneAfterAnotherOverTheDuration)
{
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Panel");
    LoseScreenPanel& panel = object.AddComponent<LoseScreenPanel>();
    Engine::Widget root("Root");
    // Six rows, each with its own canvas group, which Bind collects from below the root.
    for (int i = 0; i < 6; ++i)
        root.AddChild<Engine::CanvasGroup>("Row").AddChild<Engine::Text>("Label");
    panel.Bind(root);
    ASSERT_EQ(panel.CanvasGroups.size(), 6u);
    panel.Show(false);

    // Hides at once and shows again before each step, so every call measures from the start of the
    // fade, whatever ran before it.
    auto alphaAt = [&](float seconds) {
        panel.Hide(true);
        panel.Show(false);
        panel.Step(seconds);
        std::array<float, 6> alphas {};
        for (std::size_t i = 0; i < 6; ++i)
            alphas[i] = panel.CanvasGroups[i]->Alpha();
        return alphas;
    };
    // Six groups share four seconds, about 0.67 s each. After the first share group 0 is full and
    // group 1 has not begun; at 2 s three groups are full; at 3.9 s the last, which began at about
    // 3.33 s, is still on its way.
    const auto early = alphaAt(4.0f / 6.0f);
    EXPECT_NEAR(early[0], 1.0f, 1e-4f);
    EXPECT_NEAR(early[1], 0.0f, 1e-4f);
    const auto middle = alphaAt(2.0f);
    EXPECT_NEAR(middle[2], 1.0f, 1e-4f);
    EXPECT_NEAR(middle[3], 0.0f, 1e-4f);
    const auto late = alphaAt(3.9f);
    EXPECT_GT(late[5], 0.0f);
    EXPECT_LT(late[5], 1.0f);
    EXPECT_EQ(alphaAt(4.0f)[5], 1.0f);
    // Four seconds from the last call alone; without the restart in alphaAt the steps would add up
    // to more than ten.
    EXPECT_EQ(panel.CurrentTime, 4.0f);

    panel.Hide(true);
    panel.Step(0.0f);
    EXPECT_EQ(panel.CanvasGroups[0]->Alpha(), 0.0f);
    // With no duration there is no share of time to divide among the groups, so even the last one
    // must be full after a single short step.
    panel.Duration = 0.0f;
    panel.Show(false);
    panel.Step(0.1f);
    EXPECT_EQ(panel.CanvasGroups[5]->Alpha(), 1.0f) << "a panel without a duration shows at once";
}

} // namespace
