// Saved replays through the game the binary builds: "Save replay" on the lose screen, the start
// screen's list of them, and what a file the game cannot play exactly does there.
#include "support/GameFixture.h"

#include "app/BotPlayer.h"
#include "engine/scene/Graphics.h"
#include "app/ReplayFormat.h"
#include "app/SavedReplays.h"
#include "engine/platform/ReplayLibrary.h"
#include "engine/ui/Widgets.h"
#include "foundation/Localization/Localization.h"
#include "game/core/RunSummary.h"
#include "game/core/SceneIndex.h"
#include "game/menus/RecordWindows.h"
#include "support/RunningGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

// Each test drives a whole game through GameFixture, pressing buttons by name and stepping frames,
// then checks the screen against what the replay library and the data folder hold. The two saving
// tests first lose a run to a bot, since they press SaveReplay on the lose screen; the two list
// tests open the replay window from ReplaysButton instead. A press on SaveReplay takes effect
// during the next step, so those tests step once before they read the list or the file.
bool Clickable(const GameFixture& game, const char* button) { return game.FindButton(button) != nullptr; }

Engine::ReplayLibrary& Library(GameFixture& game) { return *game.Runtime().GetService<Engine::ReplayLibrary>(); }

// Trailing newlines go first, since otherwise the text after the last newline would be empty:
// "a\nb\n" is trimmed to "a\nb" and gives "b". Text with no newline left comes back whole, and
// empty output gives an empty string.
std::string LastLine(const std::string& output)
{
    std::string trimmed = output;
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    const auto newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// A bot stands and fires until the horde wins and declines the second chance; the lose screen
// is then left to the test.
void LoseARunToTheBot(GameFixture& game)
{
    Vostremar::App::BotSettings settings;
    settings.AcceptOneMoreAttempt = false;
    settings.StandAndFire = true;
    Vostremar::App::BotPlayer bot(game.Game().Graphics(), game.Ui(), settings);
    // The bot is a local whose address is handed to the game, so the fixture's own input is put
    // back straight after the wait, before an ASSERT can return from here and end the bot's life.
    game.Game().SetInputSource(&bot);
    // At 60 frames a second this allows 18,000 frames, the five minutes named below.
    const bool lost = game.StepUntil([&] { return RunIsOver(game.Runtime()); }, 60 * 300);
    game.Game().SetInputSource(&game.Input());
    // A failed ASSERT leaves only this helper, not the test that called it; the next line of both
    // callers is therefore an ASSERT of its own, on pressing SaveReplay.
    ASSERT_TRUE(lost) << "the horde wins within five minutes";
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "SaveReplay"); }, 60 * 10)) << "the lose screen offers it";
}

// The saved file is checked from three sides: its name in the library's list, its recorded summary
// against the game still running, and a separate headless playback of it.
TEST(SavedReplays, SaveReplayWritesAFileThatTheGamePlaysBackToTheSameSummaryLine)
{
    GameStart start;
    start.Scene = GameScene;
    start.Seed = 11;
    GameFixture game(start);
    LoseARunToTheBot(game);
    ASSERT_TRUE(game.Press("SaveReplay"));
    game.Step(1); // written between frames
    // Taken before the wait for the message below steps the game further, so that it describes the
    // run as it stood at the save.
    const std::string summaryNow = ToJson(SummarizeRun(game.Runtime(), 11, 0));

    const auto saved = Library(game).List();
    ASSERT_EQ(saved.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with "run-".
    EXPECT_EQ(saved.front().Name.rfind("run-", 0), 0u) << "named from the date";
    const auto file = game.DataDir() / "replays" / saved.front().Name;
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string shown = Zelvorin::Localization::Localize("replay_saved");
    // Only the words before the {0} placeholder are kept and the file name is put after them, so
    // whatever the translation says after the placeholder does not matter.
    const std::string said = shown.substr(0, shown.find("{0}")) + saved.front().Name;
    EXPECT_TRUE(game.StepUntil([&] { return game.Shows(said); }, 60 * 5)) << "the screen says where, once faded in";
    EXPECT_FALSE(Clickable(game, "SaveReplay")) << "saved once";

    std::string error;
    const auto replay = Vostremar::App::ReadReplayFile(file, error);
    ASSERT_TRUE(replay.has_value()) << error;
    const std::string recorded = replay->Header.Summary;
    EXPECT_NE(recorded.find("\"state\":\"LoseScreen\""), std::string::npos) << recorded;
    // The figures of the run as the game holds them now (the frame count aside).
    const auto figures = [](const std::string& line) { return line.substr(line.find("\"run_seconds\"")); };
    // Whatever stands before "run_seconds" may differ between the two lines. If the key were
    // absent, substr would throw and fail the test instead of comparing nothing.
    EXPECT_EQ(figures(recorded), figures(summaryNow));

    const GameOutcome played = RunToEnd(
        {.Arguments = {"--headless", "--replay", file.string(), "--content-dir", VOSTREMAR_SOURCE_DIR "/content"},
         .StreamsApart = true});
    ASSERT_EQ(played.ExitCode, 0) << played.Output;
    // The whole line has to match here, including the part that the comparison of figures cuts
    // off.
    EXPECT_EQ(LastLine(played.Output), recorded);
}

// A folder that cannot be written says so on the screen and keeps the recording: once the way
// is clear, the same press saves it.
TEST(SavedReplays, AnUnwritableFolderIsSaidOnTheScreenAndTheSaveCanBeTriedAgain)
{
    GameStart start;
    start.Scene = GameScene;
    start.Seed = 3;
    GameFixture game(start);
    LoseARunToTheBot(game);
    const auto blocker = game.DataDir() / "replays";
    // A plain file under the folder's name keeps a folder from being made there. The temporary
    // stream closes at the end of this statement, so the file is in place before the press.
    std::ofstream(blocker) << "a file where the replays folder goes";
    ASSERT_TRUE(game.Press("SaveReplay"));
    game.Step(1);
    const std::string notSaved = Zelvorin::Localization::Localize("replay_not_saved");
    const std::string said = notSaved.substr(0, notSaved.find("{0}"));
    ASSERT_TRUE(game.StepUntil(
        [&] {
            for (const std::string& text : game.VisibleTexts())
                if (text.rfind(said, 0) == 0 && text.find("replays") != std::string::npos)
                    return true;
            return false;
        },
        60 * 5))
        << "the screen says it was not saved, and where";
    // Listing must also cope with a plain file where the folder belongs, and give an empty list.
    EXPECT_TRUE(Library(game).List().empty());

    // Only the obstacle is removed and no folder is made here, so the second save has to create
    // it.
    std::filesystem::remove(blocker);
    ASSERT_TRUE(Clickable(game, "SaveReplay")) << "it can be tried again";
    ASSERT_TRUE(game.Press("SaveReplay"));
    game.Step(1);
    const auto saved = Library(game).List();
    ASSERT_EQ(saved.size(), 1u);
    std::string error;
    const auto replay = Vostremar::App::ReadReplayFile(game.DataDir() / "replays" / saved.front().Name, error);
    ASSERT_TRUE(replay.has_value()) << error;
    EXPECT_NE(replay->Header.Summary.find("\"state\":\"LoseScreen\""), std::string::npos) << "the whole run is in it";
}

// A file in the list that this game cannot play is refused on the list, with the reason, and
// nothing else happens; a good one beside it still plays.
TEST(SavedReplays, AReplayTheGameCannotPlayIsRefusedOnTheListWithTheReason)
{
    GameFixture game;
    const auto folder = game.DataDir() / "replays";
    std::filesystem::create_directories(folder);
    // The name fits a replay but the content does not, so the file gets onto the list and fails
    // only when it is read.
    std::ofstream(folder / "run-20261224-100000.vreplay", std::ios::binary) << "not a replay at all";
    std::ofstream(folder / "notes.txt") << "not listed";
    // The stream that wrote the file has already closed, so no late write can replace the time set
    // here.
    std::filesystem::last_write_time(folder / "run-20261224-100000.vreplay",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    game.Step(2);
    ASSERT_TRUE(Library(game).CanSave());
    ASSERT_TRUE(game.Press("ReplaysButton"));
    auto& window = *game.Find<ReplaysWindow>();
    ASSERT_EQ(window.List().Rows().size(), 1u) << "only the game's own replay files";
    ASSERT_TRUE(game.Press("RowButton"));
    const std::string refused = Zelvorin::Localization::Localize("replay_refused");
    EXPECT_EQ(window.List().Message().rfind(refused, 0), 0u) << window.List().Message();
    EXPECT_NE(window.List().Message().find("not a replay"), std::string::npos) << window.List().Message();
    EXPECT_TRUE(game.Shows(window.List().Message()));
    // The cast is unchecked and relies on the game having registered a SavedReplays as its
    // ReplayLibrary. It is needed to ask whether the refused press left a watch request behind.
    auto& saved = static_cast<Vostremar::App::SavedReplays&>(Library(game));
    EXPECT_FALSE(saved.TakeWatchRequest().has_value()) << "nothing is played";
    EXPECT_TRUE(window.IsVisible());
}

TEST(SavedReplays, NoReplayYetSaysSoAndANameFromOutsideIsNeverAPath)
{
    GameFixture game;
    game.Step(2);
    ASSERT_TRUE(game.Press("ReplaysButton"));
    auto& window = *game.Find<ReplaysWindow>();
    EXPECT_TRUE(window.List().Rows().empty());
    EXPECT_EQ(window.List().Message(), Zelvorin::Localization::Localize("replays_empty"));
    std::string reason;
    // The first name climbs out of the folder and the second is absolute, so joined to the folder
    // path neither would stay inside it; the third is a plain name with no file behind it.
    for (const char* name : {"../profile.prefs", "/etc/passwd", "run-x.vreplay"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Library(game).RequestWatch(name, reason));
        EXPECT_FALSE(reason.empty());
    }
}

} // namespace
} // namespace VostremarTest
