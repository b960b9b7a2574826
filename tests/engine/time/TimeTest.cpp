/*
 * Feeds Engine::Time frame lengths by hand and checks its clocks: the unscaled delta is the
 * accepted length, the scaled one is that length times the time scale.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Time, ScaledAndUnscaledClocksAdvance)
{
    Engine::Time time;
    time.SetTimeScale(0.5f);
    time.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.TimeSinceStart(), 0.05f);
    EXPECT_FLOAT_EQ(time.RealtimeSinceStart(), 0.1f);
    EXPECT_EQ(time.FrameCount(), 1);
}

TEST(Time, LongFrameIsCutAndBadInputIgnored)
{
    Engine::Time time;
    time.BeginFrame(5.0);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Engine::Time::MaximumDeltaSeconds);
    EXPECT_FLOAT_EQ(time.DeltaTime(), Engine::Time::MaximumDeltaSeconds);

    // Negative and NaN scales are refused and leave the scale at 1.
    time.SetTimeScale(-1.0f);
    time.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
    // An infinite length counts as zero, whereas 5.0 was cut to the maximum.
    time.BeginFrame(std::numeric_limits<double>::infinity());
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);

    time.SetTimeScale(0.0f);
    time.BeginFrame(0.25);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.25f);
}

} // namespace
