// Runs the game binary as a player or a script would, and checks what it says and returns.
#include "engine/audio/WaveCapture.h"
#include "engine/gameservices/DatabaseQuery.h"
#include "support/RunningGame.h"
#include "support/ScratchFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Outcome = VostremarTest::GameOutcome;
using Words = std::vector<std::string>;

// Runs the binary to its end with these arguments and environment changes ("NAME=value", or
// "NAME" alone to remove one), its stdout and stderr read together.
Outcome RunGame(const Words& arguments, const Words& environment = {})
{
    return VostremarTest::RunToEnd({.Arguments = arguments, .Environment = environment});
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
    EXPECT_EQ(RunGame({"--headless", "--frames", "120", "--seed", "1", "--data-dir", data}).ExitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "profile.prefs")) << "leaving the scene saves the profile";
    for (const Words& bad : {Words {"--frames", "abc"}, Words {"--no-such-option"}, Words {"--scene", "7"}}) {
        Words arguments {"--headless"};
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        const Outcome outcome = RunGame(arguments);
        EXPECT_EQ(outcome.ExitCode, 2) << bad.front();
        EXPECT_NE(outcome.Output.find("--help"), std::string::npos) << outcome.Output;
    }
    EXPECT_EQ(RunGame({"--help"}).ExitCode, 0);
}

TEST(GameBinary, NoDisplayIsOneLineSuggestingHeadless)
{
    const Outcome outcome = RunGame({"--frames", "2", "--data-dir", ScratchFolder("no-display")}, {"DISPLAY", "WAYLAND_DISPLAY"});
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
    const Outcome outcome = RunGame({"--headless", "--frames", "1", "--content-dir", content, "--data-dir", data});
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
    const Outcome outcome = RunGame({"--scene", "1", "--frames", "5", "--screenshot", png, "--data-dir", folder},
                                    // The GL driver keeps allocations for the process's life.
                                    {"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + display->Name()});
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
    const Outcome outcome = RunGame({"--bot", "--frames", "120", "--screenshot", folder + "/frame.png", "--data-dir", folder},
                                    {"ASAN_OPTIONS=detect_leaks=0", "ALSOFT_CONF=" + folder + "/alsoft.conf",
                                     "DISPLAY=" + display->Name()});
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
    const Outcome run = RunGame({"--headless", "--bot", "--seconds", "30", "--seed", "7", "--data-dir", ScratchFolder("golden")});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(LastLine(run.Output),
              R"({"seed":7,"frames":1800,"run_seconds":30.000,"state":"Playing","level":2,"kills":7,"shots":192,)"
              R"("projectiles":192,"experience":100.0,"money":0,"enemies_alive":7,"entities":24,)"
              R"("pickups":{"gems":10,"coins":0,"medkits":1,"crates":0,"magnets":0,"dynamite":0,"clocks":0},)"
              R"("weapon_changes":0,"hud_messages":1,"level_ups":1,"revives":0})");
}

TEST(GameBinary, HoldingTheTriggerFiresShotsIntoTheSummary)
{
    const Outcome run = RunGame({"--headless", "--seconds", "10", "--hold-fire", "--data-dir", ScratchFolder("fire")});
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
    const Outcome fight = RunGame({"--headless", "--bot", "--seconds", "260", "--seed", "1", "--data-dir", data});
    ASSERT_EQ(fight.ExitCode, 0) << fight.Output;
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM leaderboard_scores"), 0) << "a run that goes on sends no scores";
    EXPECT_EQ(QueryNumber(database, "SELECT progress_percent FROM achievements WHERE achievement LIKE '%kill_100'"), 100);
    EXPECT_GT(QueryNumber(database, "SELECT unlocked_at_ms FROM achievements WHERE achievement LIKE '%kill_100'"), 0);
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM achievements"), 1) << "the other kill achievements are far off";

    const Outcome lost = RunGame({"--headless", "--bot", "--hold-fire", "--bot-declines", "--seconds", "120", "--data-dir", data});
    ASSERT_EQ(lost.ExitCode, 0) << lost.Output;
    EXPECT_NE(LastLine(lost.Output).find("\"state\":\"LoseScreen\""), std::string::npos) << lost.Output;
    EXPECT_EQ(QueryNumber(database, "SELECT count(*) FROM leaderboard_scores"), 8);
    EXPECT_EQ(QueryNumber(database, "SELECT count(DISTINCT leaderboard) FROM leaderboard_best"), 8);
    EXPECT_EQ(QueryNumber(database, "SELECT score FROM leaderboard_scores WHERE leaderboard LIKE '%sessions_count'"), 2);
}

TEST(GameBinary, ABotRunIsTheSameForTheSameSeed)
{
    const auto seven = [](const std::string& data) {
        return Words {"--headless", "--bot", "--seconds", "20", "--seed", "7", "--data-dir", data};
    };
    const Outcome first = RunGame(seven(ScratchFolder("same-a")));
    const Outcome second = RunGame(seven(ScratchFolder("same-b")));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    const std::string summary = LastLine(first.Output);
    EXPECT_EQ(summary.rfind("{\"seed\":7,\"frames\":", 0), 0u) << summary;
    EXPECT_EQ(summary, LastLine(second.Output));
    const Outcome other = RunGame({"--headless", "--bot", "--seconds", "20", "--seed", "8", "--data-dir", ScratchFolder("other")});
    EXPECT_EQ(LastLine(other.Output).rfind("{\"seed\":8,", 0), 0u);
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A recorded two-minute bot run plays back to the very summary line it ended with, without a
// window and in one, and leaves the player's own profile alone.
TEST(GameBinary, ARecordedBotRunReplaysToTheSameSummaryHeadlessAndInAWindow)
{
    const std::string data = ScratchFolder("record");
    const std::string replay = data + "/run.vreplay";
    const Outcome recorded = RunGame({"--headless", "--bot", "--seconds", "120", "--seed", "3", "--data-dir", data, "--record", replay});
    ASSERT_EQ(recorded.ExitCode, 0) << recorded.Output;
    const std::string summary = LastLine(recorded.Output);
    ASSERT_EQ(summary.rfind(R"({"seed":3,"frames":7200,)", 0), 0u) << summary;
    EXPECT_LT(std::filesystem::file_size(replay), 24u * 1024) << "a few KB a minute";
    const std::string profile = FileText(std::filesystem::path(data) / "profile.prefs");

    const Outcome headless = RunGame({"--headless", "--replay", replay});
    ASSERT_EQ(headless.ExitCode, 0) << headless.Output;
    EXPECT_EQ(LastLine(headless.Output), summary);
    EXPECT_EQ(FileText(std::filesystem::path(data) / "profile.prefs"), profile) << "a replay keeps its own profile";

    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    const Outcome windowed = RunGame({"--replay", replay, "--replay-fast"}, {"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + display->Name()});
    ASSERT_EQ(windowed.ExitCode, 0) << windowed.Output;
    EXPECT_EQ(LastLine(windowed.Output), summary);
}

// A windowed run steps by the real time of each frame and is driven through the UI's own
// presses: its recording replays without a window to the line the window printed.
TEST(GameBinary, ARecordedWindowedRunReplaysHeadless)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    const std::string data = ScratchFolder("record-window");
    const std::string replay = data + "/window.vreplay";
    const Outcome recorded = RunGame({"--bot", "--frames", "150", "--seed", "5", "--data-dir", data, "--record", replay},
                                     {"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + display->Name()});
    ASSERT_EQ(recorded.ExitCode, 0) << recorded.Output;
    const std::string summary = LastLine(recorded.Output);
    ASSERT_EQ(summary.rfind(R"({"seed":5,"frames":150,)", 0), 0u) << summary;
    const Outcome replayed = RunGame({"--headless", "--replay", replay});
    ASSERT_EQ(replayed.ExitCode, 0) << replayed.Output;
    EXPECT_EQ(LastLine(replayed.Output), summary);
}

// What cannot be played exactly is not played: other content, another layout, a damaged file.
TEST(GameBinary, AReplayThatCannotBePlayedExactlyIsRefusedWithAReason)
{
    const std::string data = ScratchFolder("replay-refused");
    const std::string replay = data + "/short.vreplay";
    ASSERT_EQ(RunGame({"--headless", "--bot", "--seconds", "2", "--data-dir", data, "--record", replay}).ExitCode, 0);
    const std::string bytes = FileText(replay);

    const auto modded = std::filesystem::path(data) / "content";
    std::filesystem::copy(VOSTREMAR_SOURCE_DIR "/content", modded, std::filesystem::copy_options::recursive);
    std::ofstream(modded / "waves.toml", std::ios::app) << "\n# a modder's note\n";
    std::string otherLayout = bytes;
    otherLayout[16] = 9;
    std::ofstream(data + "/layout.vreplay", std::ios::binary) << otherLayout;
    std::ofstream(data + "/cut.vreplay", std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    const std::vector<std::pair<Words, std::string>> cases = {
        {{"--replay", replay, "--content-dir", modded.string()}, "recorded with other content"},
        {{"--replay", data + "/layout.vreplay"}, "layout 9"},
        {{"--replay", data + "/cut.vreplay"}, "damaged"},
        {{"--replay", replay, "--bot"}, "excludes"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(reason);
        Words headless {"--headless"};
        headless.insert(headless.end(), arguments.begin(), arguments.end());
        const Outcome outcome = RunGame(headless);
        EXPECT_NE(outcome.ExitCode, 0);
        EXPECT_NE(outcome.Output.find(reason), std::string::npos) << outcome.Output;
        EXPECT_EQ(outcome.Output.find("\"seed\""), std::string::npos) << "played: " << outcome.Output;
    }
}

// Installed like a desktop game: the binary, the content, a menu entry and its icon under the
// prefix, and the installed binary reads the content installed beside it, from any folder.
TEST(GameBinary, AnInstalledGameFindsTheContentInstalledBesideIt)
{
    const std::filesystem::path prefix = ScratchFolder("install");
    const Outcome install = VostremarTest::RunToEnd({.Arguments = {"--install", VOSTREMAR_BUILD_DIR, "--prefix", prefix.string()},
                                                     .Program = "cmake"});
    ASSERT_EQ(install.ExitCode, 0) << install.Output;
    for (const char* file : {"bin/vostremar", "share/vostremar/content/weapons.toml", "share/vostremar/content/localization.csv",
                             "share/applications/vostremar.desktop", "share/icons/hicolor/scalable/apps/vostremar.svg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    const std::string entry = FileText(prefix / "share/applications/vostremar.desktop");
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=vostremar\n", "\nIcon=vostremar\n", "\nCategories=Game;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_NE(FileText(prefix / "share/icons/hicolor/scalable/apps/vostremar.svg").find("<svg"), std::string::npos);

    const VostremarTest::GameLaunch run {.Arguments = {"--headless", "--frames", "30", "--data-dir", (prefix / "data").string()},
                                         .Program = (prefix / "bin/vostremar").string(),
                                         .WorkingFolder = "/"};
    const Outcome played = VostremarTest::RunToEnd(run);
    EXPECT_EQ(played.ExitCode, 0) << played.Output;
    // A broken installed file shows that the installed content is the one read.
    std::ofstream(prefix / "share/vostremar/content/waves.toml", std::ios::app) << "\nbroken = [\n";
    const Outcome broken = VostremarTest::RunToEnd(run);
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_NE(broken.Output.find((prefix / "share/vostremar/content/waves.toml").string()), std::string::npos) << broken.Output;
}

} // namespace
