/*
 * Checks the two systems that keep a run's clocks and its state. The tests set health, time scale
 * or state directly, step the rig frame by frame and read the GameSession and the request entities
 * that result. A death takes the state from Playing to Failed and, on the next test of a player,
 * either to OneMoreAttempt or to LoseScreen, depending on whether the session's OneMoreAttempt
 * flag is already set. Several tests therefore count frames exactly, and an extra or missing step
 * changes what they see.
 */
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/RequestComponents.h"
#include "game/session/UpdateGameSessionStateSystem.h"
#include "game/session/UpdateGameSessionTimeSystem.h"
#include "support/RunRig.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;

constexpr double Frame = VostremarTest::FrameSeconds;

// The run rig with the two run systems.
struct ClockRig : VostremarTest::RunRig {
    // Hides the base template so that every test gets the same two systems in the same order, time
    // before state.
    void Start() { VostremarTest::RunRig::Start<UpdateGameSessionTimeSystem, UpdateGameSessionStateSystem>(); }
    Entity AddPlayer(float health, float max = 100.0f) { return VostremarTest::RunRig::AddPlayer(glm::vec3(0.0f), health, max); }
    Health& HealthOf(Entity player) { return Get<Health>(player); }
};

TEST(UpdateGameSessionTimeSystem, RunClockFollowsTheGameButNotItsNormalSpeedUp)
{
    struct Case {
        float TimeScale;
        bool FastGame;
        float UnscaledPerSecond;
    };
    // Without FastGame the expected rate is the time scale capped at 1: a scale of 1.25 gives 1.0
    // per second, while 0.625 stays as it is. With FastGame the cap is gone.
    const Case cases[] = {
        {1.25f, false, 1.0f},    // the normal speed counts real time
        {0.625f, false, 0.625f}, // the clock pick-up halves it
        {2.25f, true, 2.25f},    // FastGame lets the clock run fast too
        {0.0f, false, 0.0f},     // a pause stops it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.TimeScale << " fast " << c.FastGame);
        ClockRig rig;
        // Both clocks begin at a stale value, so the zero expected after Start can only come from
        // the systems' init.
        rig.Session->Time = 9.0f;
        rig.Session->UnscaledTime = 9.0f;
        rig.Start();
        EXPECT_EQ(rig.Session->UnscaledTime, 0.0f) << "init starts the clocks at zero";
        rig.Debug->FastGame = c.FastGame;
        rig.Runtime.GetTime().SetTimeScale(c.TimeScale);
        // The expected values are per second, and 60 steps make up that second. At scale 1.25 Time
        // ends near 1.25 and UnscaledTime near 1.0.
        for (int i = 0; i < 60; ++i)
            rig.Step();
        EXPECT_NEAR(rig.Session->UnscaledTime, c.UnscaledPerSecond, 1e-4f);
        EXPECT_NEAR(rig.Session->Time, c.TimeScale, 1e-4f) << "Time is the scaled clock";
    }
}

TEST(UpdateGameSessionTimeSystem, ClocksStandStillUnlessPlaying)
{
    ClockRig rig;
    rig.Start();
    rig.Session->State = GameSessionState::OneMoreAttempt;
    for (int i = 0; i < 30; ++i)
        rig.Step();
    EXPECT_EQ(rig.Session->Time, 0.0f);
    EXPECT_EQ(rig.Session->UnscaledTime, 0.0f);
}

TEST(UpdateGameSessionStateSystem, InitCountsTheRunAndHealsThePlayer)
{
    ClockRig rig;
    rig.Profile->SessionsCount = 6;
    // The player has to exist before Start, because the healing happens in init. It goes from 10
    // to its own maximum of 150, not to the default of 100.
    const Entity player = rig.AddPlayer(10.0f, 150.0f);
    rig.Start();
    EXPECT_EQ(rig.Profile->SessionsCount, 7);
    EXPECT_FLOAT_EQ(rig.HealthOf(player).Current, 150.0f);
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing);
}

TEST(UpdateGameSessionStateSystem, FirstDeathOffersOneMoreAttemptAndTheSecondLoses)
{
    ClockRig rig;
    const Entity player = rig.AddPlayer(100.0f);
    rig.Start();
    rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing);

    rig.HealthOf(player).Current = 0.0f; // a killing blow late in frame n
    rig.Step();                          // frame n + 1
    EXPECT_EQ(rig.Session->State, GameSessionState::Failed);
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 0u);
    rig.Step(); // frame n + 2
    EXPECT_EQ(rig.Session->State, GameSessionState::OneMoreAttempt);
    // The flag stays set after the offer and is what sends the second death to LoseScreen.
    EXPECT_TRUE(rig.Session->OneMoreAttempt);
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 1u);
    rig.Step();
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 1u) << "the offer is asked for once";

    // Revived by the advertisement, then killed again.
    rig.Session->State = GameSessionState::Playing;
    rig.HealthOf(player).Current = 100.0f;
    rig.Step();
    // Below zero this time; a blow that overshoots counts as a death just like an exact zero.
    rig.HealthOf(player).Current = -5.0f;
    rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::Failed);
    rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::LoseScreen);
    ASSERT_EQ(rig.Count<Lose>(), 1u);
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 1u);
    // The assertion above leaves exactly one request here. It is not instant, so an ordinary death
    // keeps the delay before the lose screen.
    for (Entity request : EcsWorlds::Game().GetFilter(Engine::Ecs::Inc<Lose> {}).Each())
        EXPECT_FALSE(EcsWorlds::Game().GetPool<Lose>().Get(request).Instant);
    rig.Step();
    EXPECT_EQ(rig.Count<Lose>(), 1u) << "LoseScreen is final";
}

TEST(UpdateGameSessionStateSystem, InstantDeathGoesStraightToLosing)
{
    ClockRig rig;
    const Entity player = rig.AddPlayer(100.0f);
    rig.Start();
    rig.Session->OneMoreAttempt = true; // the pause menu's "finish the run"
    rig.HealthOf(player).Current = 0.0f;
    // Two steps again, one into Failed and one out of it. With the flag set beforehand the second
    // leads to LoseScreen and no offer is requested.
    rig.Step();
    rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::LoseScreen);
    EXPECT_EQ(rig.Count<Lose>(), 1u);
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 0u);
}

TEST(UpdateGameSessionStateSystem, NoPlayerOrNoSessionDoesNothing)
{
    ClockRig rig;
    rig.Start();
    for (int i = 0; i < 5; ++i)
        rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing);

    // A list without a registered GameSession runs without touching anything.
    rig.Runtime.GetScene().Destroy(rig.Session->Object());
    rig.Runtime.Frame(Frame);
    // A separate list, since the rig's own systems were set up while the session still existed.
    Engine::Ecs::Systems bare(EcsWorlds::Game());
    bare.Add<UpdateGameSessionTimeSystem>();
    bare.Add<UpdateGameSessionStateSystem>();
    // A player with no health, who would fail the run if there were a session to change.
    rig.AddPlayer(0.0f);
    EcsInjector::InjectData(bare).Init();
    // Run twice because an offer needs two frames, Failed and then the request. After a single run
    // its absence would prove nothing.
    bare.Run();
    bare.Run();
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 0u);
}

TEST(UpdateGameSessionStateSystem, TwoPlayersAreTestedInFilterOrderInOneFrame)
{
    ClockRig rig;
    const Entity first = rig.AddPlayer(100.0f);
    // The second player is in full health and still moves the state on from Failed, so that step
    // does not depend on the health of the player being tested.
    rig.AddPlayer(100.0f);
    rig.Start();
    rig.HealthOf(first).Current = 0.0f;
    rig.Step();
    EXPECT_EQ(rig.Session->State, GameSessionState::OneMoreAttempt)
        << "the first player fails the run, the second sees Failed in the same frame";
    EXPECT_EQ(rig.Count<OneMoreAttempt>(), 1u);
}

} // namespace
