// Runs the game binary as a player or a script would, and checks what it says and returns.
#include "engine/audio/WaveCapture.h"
#include "engine/gameservices/DatabaseQuery.h"
#include "support/RunningGame.h"
#include "support/ScratchFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int ExitCode = -1;
    std::string Output;
};

// Runs the binary with arguments (trusted test text) and captures stdout and stderr.
Outcome RunGame(const std::string& arguments, const std::string& environment = "")
{
    const std::string command = environment + " " VOSTREMAR_BINARY " " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        outcome.Output += buffer;
    const int status = pclose(pipe);
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A fresh folder of this name under one scratch folder that is removed when the tests end.
std::string ScratchFolder(const char* name)
{
    static const VostremarTest::ScratchFolder root;
    const auto folder = root / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

TEST(GameBinary, HeadlessRunsExitCleanlyAndBadOptionsAreRefused)
{
    const std::string data = ScratchFolder("headless");
    EXPECT_EQ(RunGame("--headless --frames 120 --seed 1 --data-dir " + data).ExitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "profile.prefs")) << "leaving the scene saves the profile";
    for (const char* bad : {"--frames abc", "--no-such-option", "--scene 7"}) {
        const Outcome outcome = RunGame(std::string("--headless ") + bad);
        EXPECT_EQ(outcome.ExitCode, 2) << bad;
        EXPECT_NE(outcome.Output.find("--help"), std::string::npos) << outcome.Output;
    }
    EXPECT_EQ(RunGame("--help").ExitCode, 0);
}

TEST(GameBinary, NoDisplayIsOneLineSuggestingHeadless)
{
    const Outcome outcome = RunGame("--frames 2 --data-dir " + ScratchFolder("no-display"), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_NE(outcome.Output.find("--headless"), std::string::npos) << outcome.Output;
}

TEST(GameBinary, BrokenContentStopsBeforeAnyWindowWithFileLineAndField)
{
    const std::string content = ScratchFolder("content");
    for (const auto& entry : std::filesystem::directory_iterator(VOSTREMAR_SOURCE_DIR "/content"))
        std::filesystem::copy(entry.path(), std::filesystem::path(content) / entry.path().filename());
    std::ofstream(std::filesystem::path(content) / "upgrades.toml", std::ios::app) << "\n[[upgrade]]\nclass = 7\n";
    const std::string data = ScratchFolder("content-data");
    const Outcome outcome = RunGame("--headless --frames 1 --content-dir " + content + " --data-dir " + data);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_NE(outcome.Output.find("upgrades.toml:"), std::string::npos) << outcome.Output;
    EXPECT_NE(outcome.Output.find("field '"), std::string::npos) << outcome.Output;
    EXPECT_TRUE(std::filesystem::is_empty(data)) << "nothing is written before the content is whole";
}

TEST(GameBinary, WindowWritesTheScreenshotOfTheLastFrame)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    const std::string folder = ScratchFolder("screenshot");
    const std::string png = folder + "/frame.png";
    const Outcome outcome = RunGame("--scene 1 --frames 5 --screenshot " + png + " --data-dir " + folder,
                                    // The GL driver keeps allocations for the process's life.
                                    "ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + display->Name());
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Output;
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST(GameBinary, AWindowEndedByTheSystemSavesTheProfile)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    const std::string folder = ScratchFolder("terminate");
    // The run is counted when the game scene starts; once its frames run (the services' start-up
    // line is written between two frames) the system asks the game to quit.
    VostremarTest::RunningGame game({"--scene", "1", "--data-dir", folder},
                     {"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + display->Name()});
    ASSERT_TRUE(game.WaitForLine("Google Play Services initialized", std::chrono::seconds(180))) << game.Output();
    EXPECT_EQ(game.Terminate(std::chrono::seconds(120)), 0) << game.Output();
    std::ifstream profile(std::filesystem::path(folder) / "profile.prefs");
    const std::string text((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("int SessionsCount = 1"), std::string::npos) << text;
}

TEST(GameBinary, AWindowedRunIsHeardThroughTheChosenSoundOutput)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    const std::string folder = ScratchFolder("sound");
    const std::string wave = folder + "/out.wav";
    std::ofstream(folder + "/alsoft.conf") << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n[wave]\nfile = " << wave
                                          << "\n";
    // Two seconds of the game with the bot firing: the music and the shots go to the file.
    const Outcome outcome = RunGame("--bot --frames 120 --screenshot " + folder + "/frame.png --data-dir " + folder,
                                    "ASAN_OPTIONS=detect_leaks=0 ALSOFT_CONF=" + folder + "/alsoft.conf DISPLAY=" +
                                        display->Name());
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_EQ(outcome.Output.find("without sound"), std::string::npos) << outcome.Output;
    const AudioTest::Capture capture = AudioTest::ReadWave(wave);
    ASSERT_GT(capture.SampleRateHz, 0) << "no wave file written";
    EXPECT_GT(AudioTest::AudibleSeconds(capture), 1.0f);
}

} // namespace

namespace {

// The last line a headless run prints: its summary.
std::string LastLine(const std::string& output)
{
    std::string trimmed = output;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// A short bot run pinned to its figures: any change to what the game does with a seed shows
// here. When a change of the rules is meant, run the command below and paste its last line.
TEST(GameBinary, GoldenBotRun)
{
    const Outcome run = RunGame("--headless --bot --seconds 30 --seed 7 --data-dir " + ScratchFolder("golden"));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(LastLine(run.Output),
              R"({"seed":7,"frames":1800,"run_seconds":30.000,"state":"Playing","level":2,"kills":7,"shots":192,)"
              R"("projectiles":192,"experience":100.0,"money":0,"enemies_alive":7,"entities":24,)"
              R"("pickups":{"gems":10,"coins":0,"medkits":1,"crates":0,"magnets":0,"dynamite":0,"clocks":0},)"
              R"("weapon_changes":0,"hud_messages":1,"level_ups":1,"revives":0})");
}

TEST(GameBinary, HoldingTheTriggerFiresShotsIntoTheSummary)
{
    const Outcome run = RunGame("--headless --seconds 10 --hold-fire --data-dir " + ScratchFolder("fire"));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const std::string summary = LastLine(run.Output);
    const auto shots = summary.find("\"shots\":");
    ASSERT_NE(shots, std::string::npos) << summary;
    EXPECT_GT(std::stoi(summary.substr(shots + 8)), 50) << summary;
}

using EngineTests::QueryNumber;

TEST(GameBinary, RunsLeaveTheirAchievementsAndLostRunsTheirScoresInTheDatabase)
{
    const std::string data = ScratchFolder("services");
    const auto database = std::filesystem::path(data) / "services.sqlite";
    // A bot that plays well passes 100 kills in its fifth minute, then a character that
    // stands still dies, the offer is declined and the run is lost.
    const Outcome fight = RunGame("--headless --bot --seconds 260 --seed 1 --data-dir " + data);
    ASSERT_EQ(fight.ExitCode, 0) << fight.Output;
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM leaderboard_scores"), 0) << "a run that goes on sends no scores";
    EXPECT_EQ(QueryNumber(database, "SELECT progress_percent FROM achievements WHERE achievement LIKE '%kill_100'"), 100);
    EXPECT_GT(QueryNumber(database, "SELECT unlocked_at_ms FROM achievements WHERE achievement LIKE '%kill_100'"), 0);
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM achievements"), 1) << "the other kill achievements are far off";

    const Outcome lost = RunGame("--headless --bot --hold-fire --bot-declines --seconds 120 --data-dir " + data);
    ASSERT_EQ(lost.ExitCode, 0) << lost.Output;
    EXPECT_NE(LastLine(lost.Output).find("\"state\":\"LoseScreen\""), std::string::npos) << lost.Output;
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM leaderboard_scores"), 8);
    EXPECT_EQ(QueryNumber(database, "SELECT count(DISTINCT leaderboard) FROM leaderboard_best"), 8);
    EXPECT_EQ(QueryNumber(database, "SELECT score FROM leaderboard_scores WHERE leaderboard LIKE '%sessions_count'"), 2);
}

TEST(GameBinary, ABotRunIsTheSameForTheSameSeed)
{
    const std::string arguments = "--headless --bot --seconds 20 --seed 7 --data-dir ";
    const Outcome first = RunGame(arguments + ScratchFolder("same-a"));
    const Outcome second = RunGame(arguments + ScratchFolder("same-b"));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    const std::string summary = LastLine(first.Output);
    EXPECT_EQ(summary.rfind("{\"seed\":7,\"frames\":", 0), 0u) << summary;
    EXPECT_EQ(summary, LastLine(second.Output));
    const Outcome other = RunGame("--headless --bot --seconds 20 --seed 8 --data-dir " + ScratchFolder("other"));
    EXPECT_EQ(LastLine(other.Output).rfind("{\"seed\":8,", 0), 0u);
}

} // namespace
