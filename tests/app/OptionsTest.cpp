/*
 * Feeds command lines to ParseOptions and checks the three things it hands back: the outcome, the
 * filled Options and the message. Parse turns a plain list of words into the argc and argv that
 * ParseOptions takes. The first test covers accepted lines and the values derived from them, the
 * second the exact wording of refusals and the upper limits, and the third lines that must fail in
 * whatever words, plus the help. Cases run in a loop get a fresh Options and message, so nothing
 * carries over from one to the next.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vostremar::App;

// Takes the list by value because ParseOptions wants writable char pointers, and this copy owns
// the characters they point to. They are gone when the call returns, so a test may look only at
// options and message afterwards.
ParseOutcome Parse(std::vector<std::string> args, Options& options, std::string& message)
{
    // The program name has to go in before any pointer is taken: inserting shifts or reallocates
    // the strings, which would leave earlier pointers dangling.
    args.insert(args.begin(), "vostremar");
    std::vector<char*> argv;
    // By reference, since a loop copy would die at the end of each round and leave its pointer
    // behind.
    for (auto& arg : args)
        argv.push_back(arg.data());
    // No null pointer is appended after the last argument, so the count is the only bound on argv.
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message);
}

TEST(Options, HeadlessRunsAndTheirLimits)
{
    Options options;
    std::string message;
    ASSERT_EQ(Parse({"--headless", "--seconds", "2.5", "--seed", "9", "--data-dir", "/tmp/x"}, options, message),
              ParseOutcome::Run)
        << message;
    // 2.5 seconds at 60 frames a second make 150 frames.
    EXPECT_EQ(options.FrameLimit(), 150);
    EXPECT_EQ(options.Seed, 9u);
    EXPECT_EQ(options.StartScene(), 1) << "headless runs default to the game scene";
    Options window;
    ASSERT_EQ(Parse({}, window, message), ParseOutcome::Run);
    EXPECT_EQ(window.StartScene(), 0);
    // With neither --frames nor --seconds given, the limit tests as false.
    EXPECT_FALSE(window.FrameLimit());

    Options stress;
    ASSERT_EQ(Parse({"--headless", "--stress", "10000", "--stress-projectiles", "1000", "--stress-gems", "20000"}, stress,
                    message),
              ParseOutcome::Run)
        << message;
    EXPECT_EQ(stress.Stress, 10000);
    EXPECT_EQ(stress.StressProjectiles, 1000);
    EXPECT_EQ(stress.StressGems, 20000);
    EXPECT_FALSE(stress.TraceAllocations);
    Options traced;
    ASSERT_EQ(Parse({"--headless", "--stress", "50", "--trace-allocations"}, traced, message), ParseOutcome::Run) << message;
    EXPECT_TRUE(traced.TraceAllocations);
    Options defaults;
    // Only the enemy count is given here, so the other two are filled in: 5000 gives 500
    // projectiles, a tenth, and 10000 gems, twice as many.
    ASSERT_EQ(Parse({"--headless", "--stress", "5000"}, defaults, message), ParseOutcome::Run);
    EXPECT_EQ(defaults.StressProjectiles, 500);
    EXPECT_EQ(defaults.StressGems, 10000);
}

TEST(Options, EveryBadValueIsOneLineNamingTheOptionAndItsRange)
{
    // Message is the whole expected text, compared exactly, so rewording an error or moving a
    // limit means editing the table too.
    struct Case {
        std::vector<std::string> Arguments;
        const char* Message;
    };
    // The numbers are picked to slip past a lenient parser: nan and inf are valid to strtod, 1e309
    // overflows a double, 0x10 would be 16 in hexadecimal, and a leading blank is often skipped.
    // 2147483648 and 18446744073709551616 lie one above the largest 32-bit signed and 64-bit
    // unsigned values.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, "vostremar: --seconds: 'nan' is not a number of seconds from 0 to 320000000 (see --help)"},
        {{"--seconds", "inf"}, "vostremar: --seconds: 'inf' is not a number of seconds from 0 to 320000000 (see --help)"},
        {{"--seconds", "1e309"}, "vostremar: --seconds: '1e309' is not a number of seconds from 0 to 320000000 (see --help)"},
        {{"--seconds", "0x10"}, "vostremar: --seconds: '0x10' is not a number of seconds from 0 to 320000000 (see --help)"},
        {{"--frames", "0x10"}, "vostremar: --frames: '0x10' is not a whole number from 0 to 2147483647 (see --help)"},
        {{"--frames", "2147483648"}, "vostremar: --frames: '2147483648' is not a whole number from 0 to 2147483647 (see --help)"},
        {{"--frames", " 5"}, "vostremar: --frames: ' 5' is not a whole number from 0 to 2147483647 (see --help)"},
        {{"--seed", "18446744073709551616"},
         "vostremar: --seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615 (see --help)"},
        {{"--seed", "-1"}, "vostremar: --seed: '-1' is not a whole number from 0 to 18446744073709551615 (see --help)"},
        {{"--scene", "3"}, "vostremar: --scene: '3' is not a whole number from 0 to 2 (see --help)"},
        {{"--stress", "100000"}, "vostremar: --stress: '100000' is not a whole number from 1 to 20000 (see --help)"},
        {{"--stress", "5", "--stress-gems", "1e3"},
         "vostremar: --stress-gems: '1e3' is not a whole number from 0 to 1000000 (see --help)"},
        {{"--trace-allocations"}, "vostremar: --trace-allocations needs a headless stress run (--headless --stress N)"},
        {{"--stress", "5", "--trace-allocations"},
         "vostremar: --trace-allocations needs a headless stress run (--headless --stress N)"},
        {{"--dev=2"}, "vostremar: --dev takes no value, but was given '2' (see --help)"},
        {{"--headless=false"}, "vostremar: --headless takes no value, but was given 'false' (see --help)"},
        {{"--data-dir", ""}, "vostremar: --data-dir: needs a folder name; an empty one is refused rather than read as the "
                             "default folder (see --help)"},
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        EXPECT_EQ(Parse(c.Arguments, options, message), ParseOutcome::ExitError) << c.Arguments.front();
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
    Options options;
    std::string message;
    // The upper ends named in the messages above are themselves allowed. --stress also passes
    // without --headless here, so it is the allocation trace that needs both.
    ASSERT_EQ(Parse({"--seed", "18446744073709551615", "--frames", "2147483647", "--stress", "20000"}, options, message),
              ParseOutcome::Run)
        << message;
    EXPECT_EQ(options.Seed, 18446744073709551615u);
    EXPECT_EQ(options.Frames, 2147483647);
    EXPECT_EQ(options.Stress, 20000);
    Options unknown;
    EXPECT_EQ(Parse({"--frobnicate"}, unknown, message), ParseOutcome::ExitError);
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(Options, BadInputIsAnErrorAndHelpIsNot)
{
    // Some of these are wrong only as a combination: --frames and --seconds are each fine alone
    // but exclude each other, and --stress-gems needs --stress beside it.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--frames", "abc"}, {"--frames", "-3"}, {"--scene", "9"},
        {"--frames", "5", "--seconds", "1"},
        {"--seed", "-1"}, {"--seconds", "1e30"}, {"--content-dir", "/no/such/folder"}, {"--screenshot", "a.png"}, {"--headless", "--screenshot", "a.png", "--frames", "3"},
        {"--headless", "--stress-gems", "5"}, {"--stress", "5", "--stress-projectiles", "-1"},
        {"--stress", "5", "--stress-gems", "2000000"}};
    for (const auto& args : bad) {
        Options options;
        std::string message;
        EXPECT_EQ(Parse(args, options, message), ParseOutcome::ExitError) << args.front();
        EXPECT_FALSE(message.empty());
    }
    Options options;
    std::string message;
    // The help text comes back through the same message string as the errors, so only the outcome
    // tells the two apart.
    EXPECT_EQ(Parse({"--help"}, options, message), ParseOutcome::ExitSuccess);
    EXPECT_NE(message.find("--headless"), std::string::npos);
    // Every development key has its line in the help.
    for (const char* key : {"\n  E  ", "\n  M  ", "\n  G  ", "\n  Q  ", "\n  L  ", "\n  X  "})
        EXPECT_NE(message.find(key), std::string::npos) << "the help explains key" << key;
}

} // namespace
