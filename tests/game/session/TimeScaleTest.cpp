/*
 * Checks how the time scale settles from its factors, how TimeSpeed clocks expire, and how a
 * visible screen eases the game towards a standstill. The rig builds a PauseScreen object, sets it
 * up and then starts UpdateTimeScaleSystem; the tests add clocks as requests, step frames and read
 * the resulting scale. The last test calls the easing function directly, without a rig.
 */
#include "support/SessionRig.h"

#include "foundation/Utilities/CanvasGroupController.h"
#include "game/session/PauseScreen.h"
#include "game/session/UpdateTimeScaleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace SessionTests;

// The run's managers, a pause screen (faded by its own controller) and the time-scale system.
struct TimeScaleRig : SessionRig {
    PauseScreen* Pause = nullptr;

    TimeScaleRig()
    {
        Engine::SceneObject& object = Runtime.GetScene().CreateObject("PauseScreen");
        object.AddComponent<CanvasGroupController>();
        Pause = &object.AddComponent<PauseScreen>();
        Authoring::SetUp(object);
        Start<UpdateTimeScaleSystem>();
    }
    void Clock(float value, float seconds) { Request(TimeSpeed {value, seconds}); }
};

TEST(UpdateTimeScaleSystem, SettlesAtTheNormalScaleTimesTheFastGameAndTheClocks)
{
    struct Case {
        bool FastGame;
        int Clocks;
        float Settled;
    };
    // The normal scale is 1.25, the fast game multiplies it by 1.8 and each clock by its own
    // value. The last row is 1.25 * 1.8 * 0.5 = 1.125. The clocks last 100 s, so none expires
    // during the one second of settling.
    const Case cases[] = {
        {false, 0, 1.25f},
        {true, 0, 2.25f},
        {false, 1, 0.625f},
        {false, 2, 0.3125f},
        {true, 1, 1.125f},
    };
    for (const Case& c : cases) {
        TimeScaleRig rig;
        rig.Debug->FastGame = c.FastGame;
        for (int i = 0; i < c.Clocks; ++i)
            rig.Clock(0.5f, 100.0f);
        rig.StepSeconds(1.0);
        EXPECT_NEAR(rig.TimeScale(), c.Settled, 1e-4f) << "fast " << c.FastGame << ", clocks " << c.Clocks;
    }
}

TEST(UpdateTimeScaleSystem, ClocksRunOutOnRealTimeOneAfterAnother)
{
    TimeScaleRig rig;
    rig.Clock(0.5f, 10.0f);
    rig.StepSeconds(3.0);
    rig.Clock(0.5f, 10.0f);
    rig.StepSeconds(1.0);
    EXPECT_NEAR(rig.TimeScale(), 0.3125f, 1e-4f);
    EXPECT_EQ(rig.Count<TimeSpeed>(), 2);
    // The second clock started 3 s after the first, so at 10.5 s it has run for 7.5 s and still
    // halves the scale. Counted in scaled time, neither would have expired yet.
    rig.StepSeconds(6.5); // 10.5 s after the first clock
    EXPECT_EQ(rig.Count<TimeSpeed>(), 1);
    EXPECT_NEAR(rig.TimeScale(), 0.625f, 1e-4f);
    rig.StepSeconds(3.0);
    EXPECT_EQ(rig.Count<TimeSpeed>(), 0);
    EXPECT_NEAR(rig.TimeScale(), 1.25f, 1e-4f);
}

TEST(UpdateTimeScaleSystem, AVisibleScreenBringsTheGameToAStandstillAndHoldsTheClocks)
{
    TimeScaleRig rig;
    rig.StepSeconds(1.0);
    rig.Clock(0.5f, 0.5f);
    rig.Pause->Show();
    int frames = 0;
    while (rig.TimeScale() >= 0.01f && frames < 100) {
        rig.Step();
        ++frames;
    }
    // Halving from 1.25 gives 0.0195 after six frames and 0.0098 after seven, the first value
    // below 0.01.
    EXPECT_EQ(frames, 7) << "half the gap closes each frame at 60 frames per second";
    rig.StepSeconds(2.0);
    EXPECT_GT(rig.TimeScale(), 0.0f) << "the easing alone never reaches exactly 0";
    EXPECT_EQ(rig.Count<TimeSpeed>(), 1) << "a clock's countdown stands still behind a screen";

    rig.Pause->Hide();
    rig.StepSeconds(2.0);
    EXPECT_FALSE(rig.Pause->IsVisible());
    EXPECT_EQ(rig.Count<TimeSpeed>(), 0);
    EXPECT_NEAR(rig.TimeScale(), 1.25f, 1e-4f);
}

TEST(UpdateTimeScaleSystem, EasingClosesAShareOfTheGapAndAllOfItOnALongFrame)
{
    EXPECT_FLOAT_EQ(UpdateTimeScaleSystem::EaseTimeScale(1.0f, 0.0f, 1.0f / 60.0f), 0.5f);
    EXPECT_FLOAT_EQ(UpdateTimeScaleSystem::EaseTimeScale(0.0f, 1.25f, 0.05f), 1.25f);
    EXPECT_FLOAT_EQ(UpdateTimeScaleSystem::EaseTimeScale(0.3f, 1.25f, 0.0f), 0.3f);
}

} // namespace
