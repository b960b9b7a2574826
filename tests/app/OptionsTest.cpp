#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vostremar::App;

ParseOutcome Parse(std::vector<std::string> args, Options& options, std::string& message)
{
    args.insert(args.begin(), "vostremar");
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message);
}

TEST(Options, HeadlessRunsAndTheirLimits)
{
    Options options;
    std::string message;
    ASSERT_EQ(Parse({"--headless", "--seconds", "2.5", "--seed", "9", "--data-dir", "/tmp/x"}, options, message),
              ParseOutcome::Run)
        << message;
    EXPECT_EQ(options.FrameLimit(), 150);
    EXPECT_EQ(options.Seed, 9u);
    EXPECT_EQ(options.StartScene(), 1) << "headless runs default to the game scene";
    Options window;
    ASSERT_EQ(Parse({}, window, message), ParseOutcome::Run);
    EXPECT_EQ(window.StartScene(), 0);
    EXPECT_FALSE(window.FrameLimit());

    Options stress;
    ASSERT_EQ(Parse({"--headless", "--stress", "10000", "--stress-projectiles", "1000", "--stress-gems", "20000"}, stress,
                    message),
              ParseOutcome::Run)
        << message;
    EXPECT_EQ(stress.Stress, 10000);
    EXPECT_EQ(stress.StressProjectiles, 1000);
    EXPECT_EQ(stress.StressGems, 20000);
    Options defaults;
    ASSERT_EQ(Parse({"--headless", "--stress", "5000"}, defaults, message), ParseOutcome::Run);
    EXPECT_EQ(defaults.StressProjectiles, 500);
    EXPECT_EQ(defaults.StressGems, 10000);
}

TEST(Options, BadInputIsAnErrorAndHelpIsNot)
{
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
    EXPECT_EQ(Parse({"--help"}, options, message), ParseOutcome::ExitSuccess);
    EXPECT_NE(message.find("--headless"), std::string::npos);
    // Every development key has its line in the help.
    for (const char* key : {"\n  E  ", "\n  M  ", "\n  G  ", "\n  Q  ", "\n  L  ", "\n  X  "})
        EXPECT_NE(message.find(key), std::string::npos) << "the help explains key" << key;
}

} // namespace
