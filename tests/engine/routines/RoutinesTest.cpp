/*
 * Checks how coroutine routines are started, resumed, chained and stopped by a scheduler whose
 * clock is stepped by hand. Each body writes to a log or counter held by its test, so the order of
 * resumes can be read back afterwards. A frame advances time first, then resumes frame waits, then
 * end-of-frame waits, and the expected logs depend on that order.
 */
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// Drives a clock and a scheduler through frames the way the frame loop does.
struct Clock {
    // Declared before routines, which is built from it: members are constructed in declaration
    // order.
    Time time;
    Routines routines {time};
    void Frame(double seconds)
    {
        time.BeginFrame(seconds);
        // Frame waits go first, so a routine that reaches EndOfFrame here still finishes in this
        // same frame.
        routines.ResumeFrameWaits();
        routines.ResumeEndOfFrame();
    }
};

Routine Steps(std::vector<std::string>& log)
{
    log.push_back("start");
    co_await NextFrame {};
    log.push_back("next");
    co_await EndOfFrame {};
    log.push_back("end");
}

TEST(Routines, RunAtOnceThenWaitForFramesAndEndOfFrame)
{
    Clock clock;
    std::vector<std::string> log;
    clock.time.BeginFrame(0.1);
    clock.routines.Start(&clock, Steps(log));
    EXPECT_EQ(log, std::vector<std::string> {"start"});
    clock.routines.ResumeFrameWaits();
    EXPECT_EQ(log.size(), 1u) << "a next-frame wait never resumes in the frame it began";
    clock.Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string> {"start", "next", "end"}));
    EXPECT_EQ(clock.routines.Count(), 0u);
}

Routine Wait(float seconds, bool real, int& done)
{
    if (real)
        co_await WaitRealSeconds {seconds};
    else
        co_await WaitSeconds {seconds};
    ++done;
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot)
{
    Clock clock;
    int scaled = 0;
    int real = 0;
    clock.routines.Start(&clock, Wait(1.0f, false, scaled));
    clock.routines.Start(&clock, Wait(1.0f, true, real));
    clock.time.SetTimeScale(0.0f);
    // 30 frames of 0.1 are 3 real seconds, well past the wait of 1, while scaled time gains 0.1 *
    // 0 = 0 in each.
    for (int i = 0; i < 30; ++i)
        clock.Frame(0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    clock.time.SetTimeScale(2.0f);
    for (int i = 0; i < 4; ++i)
        clock.Frame(0.1);
    EXPECT_EQ(scaled, 0) << "0.8 scaled seconds are not yet 1";
    // The fifth frame at scale 2 brings the scaled time to 5 * 0.1 * 2 = 1, which ends the wait.
    clock.Frame(0.1);
    EXPECT_EQ(scaled, 1);
}

Routine Child(std::vector<std::string>& log)
{
    log.push_back("child");
    co_await NextFrame {};
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log)
{
    co_await Child(log);
    log.push_back("parent done");
}

TEST(Routines, AwaitingAnotherRoutineResumesAfterIt)
{
    Clock clock;
    std::vector<std::string> log;
    clock.routines.Start(&clock, Parent(log));
    EXPECT_EQ(log, std::vector<std::string> {"child"});
    clock.Frame(0.1);
    clock.Frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string> {"child", "child done", "parent done"}));
}

Routine Forever(int& ticks)
{
    for (;;) {
        ++ticks;
        co_await NextFrame {};
    }
}

Routine StopsItsOwner(Routines& routines, const void* owner, int& after)
{
    co_await NextFrame {};
    routines.StopAll(owner);
    ++after; // the body runs on to its next wait; the frame is freed in the sweep
    co_await NextFrame {};
    ++after;
}

TEST(Routines, StopAllOfAnOwnerStopsOnlyThatOwnersRoutines)
{
    Clock clock;
    int a = 0;
    int b = 0;
    int after = 0;
    // Both hold 0 on purpose of the check: owners are told apart by address, not by value.
    const int ownerA = 0;
    const int ownerB = 0;
    const RoutineId waiting = clock.routines.Start(&ownerA, Forever(a));
    clock.routines.Start(&ownerB, Forever(b));
    clock.routines.Start(&ownerA, StopsItsOwner(clock.routines, &ownerA, after));
    clock.Frame(0.1);
    EXPECT_FALSE(clock.routines.IsRunning(waiting));
    const int aStopped = a;
    clock.Frame(0.1);
    clock.Frame(0.1);
    EXPECT_EQ(a, aStopped);
    EXPECT_EQ(after, 1);
    // One tick when started and one in each of the three frames; the other owner's stop must not
    // cost it any.
    EXPECT_EQ(b, 4);
    EXPECT_EQ(clock.routines.Count(), 1u);
}

} // namespace
