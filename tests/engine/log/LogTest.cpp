/*
 * Checks which log lines come out, in what wording and where they go. Most tests put a LogCapture
 * in place, log through the Engine::Log functions and compare the captured lines, each being the
 * severity's name, a space and the formatted message. The sink and the minimum severity are shared
 * by the whole program, so a test that changes them has to put them back, either through the
 * capture's end or by hand.
 */
#include "engine/log/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Log::Severity;
using VostremarTest::LogCapture;

TEST(Log, LinesBelowTheMinimumSeverityAreDropped)
{
    struct Case {
        Severity Minimum;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {Severity::Debug, {"debug d 1", "info i 2", "warning w 3", "error e 4"}},
        {Severity::Info, {"info i 2", "warning w 3", "error e 4"}},
        {Severity::Warn, {"warning w 3", "error e 4"}},
        {Severity::Error, {"error e 4"}},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts with no lines, and its end undoes the minimum set on
        // the next line.
        LogCapture log;
        Engine::Log::SetMinimumSeverity(c.Minimum);
        Engine::Log::Debug("d {}", 1);
        Engine::Log::Info("i {}", 2);
        Engine::Log::Warn("w {0}", 3);
        Engine::Log::Error("e {}", 4);
        EXPECT_EQ(log.Lines(), c.Expected) << "minimum " << Engine::Log::SeverityName(c.Minimum);
    }
}

TEST(Log, CaptureRestoresTheSinkAndMinimumItReplaced)
{
    const Severity before = Engine::Log::MinimumSeverity();
    {
        LogCapture outer;
        {
            LogCapture inner;
            // This debug line is expected to arrive although no minimum is set here, so a capture
            // must let every severity through.
            Engine::Log::Debug("inner");
            EXPECT_EQ(inner.Lines(), (std::vector<std::string> {"debug inner"}));
        }
        Engine::Log::Warn("outer");
        Engine::Log::Info("not a problem");
        // The whole list is compared, so it also shows that the inner capture's line did not reach
        // the outer one.
        EXPECT_EQ(outer.Lines(), (std::vector<std::string> {"warning outer", "info not a problem"}));
        EXPECT_EQ(outer.Problems(), (std::vector<std::string> {"warning outer"}));
    }
    EXPECT_EQ(Engine::Log::MinimumSeverity(), before);
}

TEST(Log, OnceKeysLogTheirFirstReportOnly)
{
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        // The key decides, not the text: the message differs in each frame, yet only that of frame
        // 0 is kept.
        Engine::Log::WarnOnce("test.missing-a", "a is missing ({})", frame);
        Engine::Log::ErrorOnce("test.missing-b", "b is missing ({})", frame);
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string> {"warning a is missing (0)", "error b is missing (0)"}));

    Engine::Log::ForgetOnceKeys();
    Engine::Log::WarnOnce("test.missing-a", "a again");
    EXPECT_EQ(log.Lines().back(), "warning a again") << "forgotten keys report again";
}

TEST(Log, OnceFlagsBelongToTheirOwner)
{
    LogCapture log;
    // Both flags are used with the same format text, so a report held back by its text and not by
    // its flag would lose the second owner's line.
    Engine::Log::Once first;
    Engine::Log::Once second;
    for (int frame = 0; frame < 3; ++frame) {
        Engine::Log::ErrorOnce(first, "owner {} broken", 1);
        Engine::Log::WarnOnce(second, "owner {} broken", 2);
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string> {"error owner 1 broken", "warning owner 2 broken"}));
}

TEST(Log, RuntimeFormatsAndBracesInArgumentsAreKept)
{
    LogCapture log;
    const std::string format = "{0} says {1}";
    // The format is known only at run time, so fmt::runtime is needed to pass it. Braces inside an
    // argument are plain text and must not be read as a field.
    Engine::Log::Info(fmt::runtime(format), "screen", "{not a field}");
    const std::string longText(2000, 'x'); // beyond any inline buffer
    Engine::Log::Info("{}", longText);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "info screen says {not a field}");
    EXPECT_EQ(log.Lines()[1], "info " + longText);
}

TEST(Log, UncapturedLinesGoToStderrNotStdout)
{
    const Severity before = Engine::Log::MinimumSeverity();
    // Set by hand so that the warning passes whatever minimum was in force before; there is no
    // capture here to restore it.
    Engine::Log::SetMinimumSeverity(Severity::Info);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Engine::Log::Warn("to the error stream {}", 42);
    // Flushes every C output stream, so that buffered text is in the captured files before they
    // are read.
    std::fflush(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    Engine::Log::SetMinimumSeverity(before);
    EXPECT_NE(err.find("to the error stream 42"), std::string::npos) << err;
    EXPECT_NE(err.find("warning"), std::string::npos) << err;
    EXPECT_EQ(out, "");
}

} // namespace
