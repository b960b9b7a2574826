// The game binary against what the system and the player's machine do to it: stop signals, a
// second game on the same data folder, a data folder that cannot be made, a run nobody answers,
// a machine without a sound card.
#include "engine/platform/DataFolderLock.h"
#include "support/RunningGame.h"
#include "support/ScratchFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using VostremarTest::GameLaunch;
using VostremarTest::RunningGame;
using VostremarTest::ScratchFolder;

constexpr std::chrono::seconds Generous {120}; // for loaded machines

// The binary with its stdout and stderr kept apart (stdout must hold the summary alone), and
// environment changes: "NAME=value" entries, or "NAME" alone to remove one.
RunningGame StartGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
{
    std::vector<std::string> changes {"ASAN_OPTIONS=detect_leaks=0"};
    changes.insert(changes.end(), environment.begin(), environment.end());
    return RunningGame(GameLaunch {.Arguments = arguments, .Environment = changes, .StreamsApart = true});
}

bool IsOneJsonLine(const std::string& text)
{
    return text.size() > 2 && text.front() == '{' && text.find('\n') == text.size() - 1 && text[text.size() - 2] == '}';
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(GameBinaryFaults, EveryHeadlessRunStopsCleanlyOnTermOrInt)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        int Signal;
    };
    const std::vector<Case> cases = {
        {"an endless bot run", {"--headless", "--bot"}, SIGTERM},
        {"an endless run nobody plays", {"--headless"}, SIGINT},
        {"a stress run", {"--headless", "--stress", "3000", "--frames", "1000000"}, SIGTERM},
        {"a stress run", {"--headless", "--stress", "3000", "--frames", "1000000"}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchFolder folder;
        std::vector<std::string> arguments = c.Arguments;
        arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string()});
        RunningGame game = StartGame(arguments);
        // The lock is taken once the content is read, after the signal handlers are set.
        ASSERT_TRUE(game.WaitUntil([&] { return std::filesystem::exists(folder / "data" / "vostremar.lock"); }, Generous));
        game.Signal(c.Signal);
        EXPECT_EQ(game.Wait(Generous), 0) << game.Errors();
        EXPECT_TRUE(IsOneJsonLine(game.Output())) << "stdout holds the summary alone: " << game.Output();
    }
}

TEST(GameBinaryFaults, AHeadlessRunNobodyCanAnswerEndsAtTheOffer)
{
    ScratchFolder folder;
    RunningGame game = StartGame({"--headless", "--seed", "4", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(game.Wait(Generous), 0) << game.Errors();
    EXPECT_EQ(Occurrences(game.Errors(), "waits at the one-more-attempt offer"), 1u) << game.Errors();
    EXPECT_TRUE(IsOneJsonLine(game.Output())) << game.Output();
    EXPECT_NE(game.Output().find("\"state\":\"OneMoreAttempt\""), std::string::npos) << game.Output();
}

TEST(GameBinaryFaults, ASecondGameOnTheSameDataFolderSaysSoAndExitsTwo)
{
    ScratchFolder folder;
    const auto data = folder / "data";
    const Engine::DataFolderLock first(data); // the game already running
    ASSERT_EQ(first.Result(), Engine::DataFolderLock::Outcome::Held);
    RunningGame game = StartGame({"--headless", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(game.Wait(Generous), 2);
    EXPECT_EQ(Occurrences(game.Errors(), "another Vostremar is using the data folder"), 1u) << game.Errors();
    EXPECT_EQ(game.Output(), "");
    EXPECT_FALSE(std::filesystem::exists(data / "profile.prefs")) << "the running game's profile is not touched";
}

TEST(GameBinaryFaults, ADataFolderThatCannotBeMadeIsSaidOnceAndTheRunGoesOn)
{
    ScratchFolder folder;
    VostremarTest::WriteTextFile(folder / "file", "in the way");
    RunningGame game = StartGame({"--headless", "--frames", "60", "--data-dir", (folder / "file" / "data").string()});
    EXPECT_EQ(game.Wait(Generous), 0) << game.Errors();
    EXPECT_EQ(Occurrences(game.Errors(), "Cannot create the data folder"), 1u) << game.Errors();
    EXPECT_TRUE(IsOneJsonLine(game.Output())) << "log lines never reach stdout: " << game.Output();
}

TEST(GameBinaryFaults, WithoutASoundDeviceTheGameSaysSoOnceAndTheSoundLibrariesKeepQuiet)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    // OpenAL Soft made to use ALSA, and ALSA given a configuration with no usable device: the
    // same on every machine, with or without a sound card.
    struct Case {
        const char* Name;
        const char* AlsaConfiguration;
    };
    for (const Case& c : {Case{"an empty configuration", ""},
                          Case{"a broken configuration", "pcm.!default {\n    type nonexistent_plugin\n"}}) {
        SCOPED_TRACE(c.Name);
        ScratchFolder folder;
        VostremarTest::WriteTextFile(folder / "asound.conf", c.AlsaConfiguration);
        RunningGame game = StartGame({"--frames", "30", "--data-dir", (folder / "data").string()},
                                                 {"ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=" + (folder / "asound.conf").string(),
                                      "ALSOFT_CONF", "ALSOFT_LOGLEVEL", "DISPLAY=" + display->Name()});
        ASSERT_EQ(game.Wait(Generous), 0) << game.Errors();
        const std::string err = game.Errors();
        EXPECT_EQ(Occurrences(err, "running without sound"), 1u) << err;
        EXPECT_EQ(Occurrences(err, "ALSA lib"), 0u) << err;
        EXPECT_EQ(Occurrences(err, "AL lib"), 0u) << err;
    }
}

} // namespace
