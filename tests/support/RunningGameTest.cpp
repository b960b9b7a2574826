// The helper that runs the game binary in tests, checked against small shell programs.
#include "support/RunningGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using VostremarTest::GameLaunch;
using VostremarTest::RunningGame;
using VostremarTest::RunToEnd;

// The script is passed to "sh -c"; the bare name "sh" also exercises the lookup on PATH.
GameLaunch Shell(const std::string& script, bool apart = false, std::vector<std::string> environment = {})
{
    return GameLaunch {.Arguments = {"-c", script}, .Environment = std::move(environment), .StreamsApart = apart, .Program = "sh"};
}

TEST(RunningGame, KeepsTheStreamsApartOrTogetherAndGivesTheExitCode)
{
    // Writing to stderr between two stdout lines shows the order: one shared pipe gives "out",
    // "err", "more", while separate pipes lose the position of "err".
    const std::string script = "echo out; echo err >&2; echo more; exit 3";
    const auto apart = RunToEnd(Shell(script, true));
    EXPECT_EQ(apart.ExitCode, 3);
    EXPECT_EQ(apart.Output, "out\nmore\n");
    EXPECT_EQ(apart.Errors, "err\n");
    const auto together = RunToEnd(Shell(script, false));
    EXPECT_EQ(together.ExitCode, 3);
    EXPECT_EQ(together.Output, "out\nerr\nmore\n");
    EXPECT_EQ(together.Errors, "");
}

TEST(RunningGame, ReadsMoreThanAPipeHoldsOnBothStreams)
{
    // Each stream gets far more than a pipe's buffer: a helper that read one stream to its end
    // before the other would wait for ever.
    const auto run = RunToEnd(Shell("head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o", true));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output, std::string(300000, 'o'));
    EXPECT_EQ(run.Errors, std::string(300000, 'e'));
}

TEST(RunningGame, SetsAndRemovesEnvironmentVariables)
{
    // ${HOME-none} prints "none" only when HOME is unset, so an empty value would not pass for a
    // removed one.
    const auto run = RunToEnd(Shell("echo \"$VOSTREMAR_A|${HOME-none}|$PATH\"", false, {"VOSTREMAR_A=one two", "HOME"}));
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.rfind("one two|none|", 0), 0u) << run.Output;
    // With an empty PATH the output would be exactly this long, so anything longer proves PATH
    // came through.
    EXPECT_GT(run.Output.size(), std::string("one two|none|\n").size()) << "the rest of the environment is kept";
}

TEST(RunningGame, WaitsForALineThenStopsTheProgramWithItsOwnExitCode)
{
    // The trap is set before "ready" is printed, so SIGTERM cannot arrive while the default action
    // would still end the shell.
    RunningGame game(Shell("trap 'echo stopping; exit 5' TERM; echo ready >&2; while :; do sleep 0.05; done", true));
    ASSERT_TRUE(game.WaitForLine("ready", 120s)) << "lines on stderr count too";
    EXPECT_EQ(game.Terminate(120s), 5);
    EXPECT_EQ(game.Output(), "stopping\n");
    // Both pipes are closed and the child is reaped by now, so this returns at once instead of
    // using up the 120 s.
    EXPECT_FALSE(game.WaitForLine("never said", 120s)) << "a program that has ended says nothing more";
}

TEST(RunningGame, AProgramThatCannotStartOrRunFailsWithItsCode)
{
    // The fork itself succeeds in these two cases; the failure shows only as the child's exit
    // code.
    EXPECT_EQ(RunToEnd({.Program = "/no/such/program"}).ExitCode, 127);
    EXPECT_EQ(RunToEnd({.Program = "sh", .WorkingFolder = "/no/such/folder"}).ExitCode, 126);
    // The shell kills itself, so there is no exit status to report.
    const auto killed = RunToEnd(Shell("kill -9 $$"));
    EXPECT_EQ(killed.ExitCode, -1) << "ended by a signal";
}

} // namespace
