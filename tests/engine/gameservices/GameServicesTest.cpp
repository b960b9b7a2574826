/*
 * Checks a service that records scores, achievement progress and sign-in in a local SQLite file.
 * Requests are queued to a worker, and their callbacks wait until the caller polls, so a test
 * makes requests, settles them and then looks at the replies. What was really written is read back
 * through a separate connection with QueryNumber. The tests also cover reply order, databases that
 * cannot be opened or written, and what becomes of queued work at shutdown. Callbacks capture
 * locals by reference, so those locals must live until the replies have run or the services are
 * gone.
 */
#include "engine/gameservices/GameServices.h"

#include "engine/gameservices/DatabaseQuery.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

using Engine::GameServices;
using Engine::ServicesCoreState;
using Engine::SignInStatus;
using VostremarTest::LogCapture;
using EngineTests::QueryNumber;
using VostremarTest::ScratchFolder;

// Runs every request made so far to its reply on this thread.
void Settle(GameServices& services)
{
    // Waiting comes first: a poll made earlier could find replies not ready yet and leave them in
    // the queue.
    services.WaitForIdle();
    services.Poll();
}

// Collects the success flags of replies, in arrival order.
struct Replies {
    std::vector<bool> Flags;
    GameServices::DoneCallback Collect()
    {
        // The callback holds a pointer to this object, so a Replies must stay where it is until
        // its replies have run or been dropped.
        return [this](bool ok) { Flags.push_back(ok); };
    }
};

TEST(GameServices, CoreStartsInTheBackgroundAndRepliesWaitForPoll)
{
    ScratchFolder folder;
    GameServices services(folder / "services.sqlite");
    EXPECT_EQ(services.CoreState(), ServicesCoreState::NotStarted);
    std::vector<bool> started;
    services.StartCore([&](bool ok) { started.push_back(ok); });
    // The callback of this second start is dropped, not answered with false: the list below ends
    // up with one entry.
    services.StartCore([&](bool ok) { started.push_back(ok); });
    EXPECT_EQ(services.CoreState(), ServicesCoreState::Initializing);

    std::vector<SignInStatus> statuses;
    services.SignIn(Engine::SignInMode::PromptOnce, [&](SignInStatus status) { statuses.push_back(status); });
    services.WaitForIdle();
    EXPECT_TRUE(started.empty()) << "replies run only inside Poll";
    // The worker is done by now, but the visible state changes together with the replies, so the
    // calling thread does not see it move between polls.
    EXPECT_EQ(services.CoreState(), ServicesCoreState::Initializing);
    EXPECT_FALSE(services.IsSignedIn());

    // One reply for the start and one for the sign-in; the repeated start adds none.
    EXPECT_EQ(services.Poll(), 2);
    EXPECT_EQ(started, std::vector<bool>{true}) << "a second start does nothing";
    EXPECT_EQ(services.CoreState(), ServicesCoreState::Initialized);
    EXPECT_EQ(statuses, std::vector<SignInStatus>{SignInStatus::Success});
    EXPECT_TRUE(services.IsSignedIn());
    EXPECT_EQ(Engine::SignInStatusName(statuses[0]), "Success");
    EXPECT_EQ(QueryNumber(folder / "services.sqlite", "SELECT count(*) FROM players WHERE name = ?1", "Local Player"), 1);
}

// A replay runs the replies a frame had when it was recorded, however fast the worker is now:
// PollExactly waits for them, runs that many in request order, and refuses a count the worker
// will never reach.
TEST(GameServices, PollExactlyWaitsForTheRepliesAndRunsNoMore)
{
    ScratchFolder folder;
    GameServices services(folder / "services.sqlite");
    Replies replies;
    // Nothing starts the core explicitly, so the first report does, and that start counts as a
    // reply. With the three reports there are four replies, and the middle report fails because
    // its board name is empty.
    for (int i = 0; i < 3; ++i)
        services.ReportScore(i == 1 ? "" : "board", 10 + i, replies.Collect());
    EXPECT_TRUE(services.PollExactly(0));
    EXPECT_TRUE(services.PollExactly(2)) << "the start and the first report";
    EXPECT_EQ(replies.Flags, std::vector<bool>{true});
    EXPECT_TRUE(services.PollExactly(1));
    EXPECT_EQ(replies.Flags, (std::vector<bool>{true, false}));
    // Three of the four replies have run. The call has to return false rather than wait for a
    // second one that will never come.
    EXPECT_FALSE(services.PollExactly(2)) << "only one reply is left";
    EXPECT_EQ(replies.Flags.size(), 2u) << "a refused count runs none";
    EXPECT_EQ(services.Poll(), 1);
    EXPECT_EQ(replies.Flags, (std::vector<bool>{true, false, true}));
}

TEST(GameServices, LeaderboardKeepsEveryScoreWithItsTimeAndTheBest)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        GameServices services(file);
        Replies replies;
        // Holds a repeated best and a negative score, so the checks cover ties and show that
        // scores below zero are accepted.
        for (std::int64_t score : {50, 120, 80, 120, -5})
            services.ReportScore("leaderboard_session_kills", score, replies.Collect());
        // The largest 64-bit score has to be accepted as it is.
        services.ReportScore("leaderboard_max_level", std::numeric_limits<std::int64_t>::max(), replies.Collect());
        services.ReportScore("", 1, replies.Collect());
        Settle(services);
        EXPECT_EQ(replies.Flags, (std::vector<bool>{true, true, true, true, true, true, false}));
    }
    // The services are destroyed by now, so the rows are counted after all their writes. The
    // repeated 120 counts twice, giving five rows.
    EXPECT_EQ(QueryNumber(file, "SELECT count(*) FROM leaderboard_scores WHERE leaderboard = ?1",
                          "leaderboard_session_kills"), 5);
    // QueryNumber gives -1 when the query fails, which is below the bound too, so a missing row or
    // table cannot pass.
    EXPECT_EQ(QueryNumber(file, "SELECT min(submitted_at_ms) FROM leaderboard_scores") > 1'600'000'000'000, true);

    GameServices reopened(file);
    // Stays empty both when the callback never runs and when the request fails, so has_value below
    // rules out both.
    std::optional<Engine::LeaderboardView> kills;
    std::optional<Engine::LeaderboardView> unknown;
    reopened.QueryLeaderboard("leaderboard_session_kills", 3, [&](auto view) { kills = std::move(view); });
    reopened.QueryLeaderboard("leaderboard_never_sent", 3, [&](auto view) { unknown = std::move(view); });
    Settle(reopened);
    ASSERT_TRUE(kills.has_value());
    ASSERT_TRUE(kills->Best.has_value());
    EXPECT_EQ(kills->Best->Score, 120);
    // Of 120, 120, 80, 50 and -5 the limit of three keeps the first three; the other two are cut
    // off.
    ASSERT_EQ(kills->TopScores.size(), 3u);
    EXPECT_EQ(kills->TopScores[0].Score, 120);
    EXPECT_EQ(kills->TopScores[1].Score, 120);
    EXPECT_EQ(kills->TopScores[2].Score, 80);
    // Equal scores are listed oldest first. The times may also be equal, since both reports can
    // fall in the same millisecond.
    EXPECT_LE(kills->TopScores[0].SubmittedAtMs, kills->TopScores[1].SubmittedAtMs);
    EXPECT_EQ(kills->Best->SubmittedAtMs, kills->TopScores[0].SubmittedAtMs) << "the first of equal bests counts";
    ASSERT_TRUE(unknown.has_value());
    // A board without scores is an empty view, not a failed request.
    EXPECT_FALSE(unknown->Best.has_value());
    EXPECT_TRUE(unknown->TopScores.empty());
}

TEST(GameServices, AchievementProgressOnlyRisesAndKeepsItsUnlockTime)
{
    ScratchFolder folder;
    GameServices services(folder / "services.sqlite");
    Replies replies;
    // The larger target goes to 10 and stays there when 5 is reported. The smaller one reaches
    // 100, and 150 does not raise it further. Both of those later reports still count as
    // successes, while NaN and an empty name are refused.
    services.ReportProgress("achievement_kill_1000_enemies", 10.0, replies.Collect());
    services.ReportProgress("achievement_kill_100_enemies", 100.0, replies.Collect());
    services.ReportProgress("achievement_kill_100_enemies", 150.0, replies.Collect());
    services.ReportProgress("achievement_kill_1000_enemies", 5.0, replies.Collect());
    services.ReportProgress("achievement_kill_1000_enemies", std::numeric_limits<double>::quiet_NaN(), replies.Collect());
    services.ReportProgress("", 50.0, replies.Collect());
    Settle(services);
    EXPECT_EQ(replies.Flags, (std::vector<bool>{true, true, true, true, false, false}));
    // Read between the two rounds of reports, so that the later report of 200 has something to be
    // compared with.
    const auto firstUnlock = QueryNumber(folder / "services.sqlite",
                                         "SELECT unlocked_at_ms FROM achievements WHERE achievement = ?1",
                                         "achievement_kill_100_enemies");

    // Sent without a callback, which is optional; the query queued behind it sees its result.
    services.ReportProgress("achievement_kill_100_enemies", 200.0);
    std::optional<std::vector<Engine::AchievementState>> states;
    services.QueryAchievements([&](auto result) { states = std::move(result); });
    Settle(services);
    ASSERT_TRUE(states.has_value());
    // Two achievements, not three: the refused report with an empty name leaves no entry.
    ASSERT_EQ(states->size(), 2u);
    const auto find = [&](const std::string& id) {
        const auto found = std::find_if(states->begin(), states->end(),
                                        [&](const auto& state) { return state.AchievementId == id; });
        // EXPECT records a failure but does not stop, so the next line still checks for the end
        // and returns an empty state instead of reading past the list.
        EXPECT_NE(found, states->end()) << id;
        return found == states->end() ? Engine::AchievementState{} : *found;
    };
    const auto hundred = find("achievement_kill_100_enemies");
    const auto thousand = find("achievement_kill_1000_enemies");
    EXPECT_DOUBLE_EQ(hundred.ProgressPercent, 100.0);
    ASSERT_TRUE(hundred.UnlockedAtMs.has_value());
    EXPECT_EQ(*hundred.UnlockedAtMs, firstUnlock) << "a later report keeps the first unlock time";
    EXPECT_DOUBLE_EQ(thousand.ProgressPercent, 10.0) << "a lower report does not lower progress";
    EXPECT_FALSE(thousand.UnlockedAtMs.has_value());
}

TEST(GameServices, RoundAfterRoundOfProgressEachReplyComesOnceAndOnlyThatRoundsReportsAreWritten)
{
    ScratchFolder folder;
    GameServices services(folder / "services.sqlite");
    Replies replies;
    std::vector<bool> expected;
    // Batches are reused: each round must carry its own reports and callbacks, none of an
    // earlier round's. An entry of an earlier round written again would move its update time
    // (b sorts after a, so a reused batch would still hold it behind this round's a).
    const char* progressOf = "SELECT CAST(progress_percent AS INTEGER) FROM achievements WHERE achievement = ?1";
    const char* updatedAt = "SELECT updated_at_ms FROM achievements WHERE achievement = ?1";
    std::int64_t bUpdated = -1;
    for (int round = 1; round <= 12; ++round) {
        SCOPED_TRACE(round);
        // Progress climbs from 5 to 60 over the twelve rounds, so every round raises the stored
        // value and none reaches 100.
        services.ReportProgress("achievement_a", round * 5.0, replies.Collect());
        expected.push_back(true);
        // Rounds 3, 6, 9 and 12 add a refused report, which makes the number of replies differ
        // from round to round.
        if (round % 3 == 0) {
            services.ReportProgress("", 1.0, replies.Collect());
            expected.push_back(false);
        }
        if (round == 2) {
            services.ReportProgress("achievement_b", 40.0, replies.Collect());
            expected.push_back(true);
        }
        Settle(services);
        // Compares all replies since the first round, so a callback that ran twice, or was carried
        // over from an earlier round, makes the list too long. By the end it holds 12 + 4 + 1 = 17
        // flags.
        ASSERT_EQ(replies.Flags, expected);
        EXPECT_EQ(QueryNumber(folder / "services.sqlite", progressOf, "achievement_a"), round * 5);
        // The time is taken right after the round that wrote it, before later rounds have a chance
        // to touch the row.
        if (round == 2)
            bUpdated = QueryNumber(folder / "services.sqlite", updatedAt, "achievement_b");
    }
    EXPECT_EQ(QueryNumber(folder / "services.sqlite", progressOf, "achievement_b"), 40);
    EXPECT_EQ(QueryNumber(folder / "services.sqlite", updatedAt, "achievement_b"), bUpdated)
        << "written in its own round only";
}

TEST(GameServices, IdentifiersAreDataNeverSql)
{
    ScratchFolder folder;
    // Pasted into a statement, the quote would end the text and the rest would run as SQL. Passed
    // as a value, it is just an odd board name, under which the score can be found again.
    const std::string hostile = "x'); DROP TABLE leaderboard_scores; --";
    GameServices services(folder / "services.sqlite");
    Replies replies;
    services.ReportScore(hostile, 7, replies.Collect());
    services.ReportScore("plain", 1, replies.Collect());
    std::optional<Engine::LeaderboardView> view;
    services.QueryLeaderboard(hostile, 10, [&](auto result) { view = std::move(result); });
    Settle(services);
    EXPECT_EQ(replies.Flags, (std::vector<bool>{true, true}));
    ASSERT_TRUE(view.has_value());
    ASSERT_EQ(view->TopScores.size(), 1u);
    EXPECT_EQ(view->TopScores[0].Score, 7);
    // Both rows are there, so the table was not dropped along the way.
    EXPECT_EQ(QueryNumber(folder / "services.sqlite", "SELECT count(*) FROM leaderboard_scores"), 2);
}

TEST(GameServices, UnusableDatabaseIsLoggedOnceAndEveryRequestFails)
{
    struct Case {
        const char* Name;
        // Puts the obstacle into the scratch folder and returns the database path the services are
        // to be given.
        std::function<std::filesystem::path(const ScratchFolder&)> Prepare;
    };
    const std::vector<Case> cases = {
        {"folder is a file", [](const ScratchFolder& folder) {
             // The parent of the database path is a regular file, so neither the folder nor the
             // database in it can be created.
             VostremarTest::WriteTextFile(folder / "blocker", "x");
             return folder / "blocker" / "services.sqlite";
         }},
        {"a folder in the way", [](const ScratchFolder& folder) {
             // The database path itself is taken by a folder, which SQLite cannot open as a file.
             std::filesystem::create_directory(folder / "services.sqlite");
             return folder / "services.sqlite";
         }},
        {"written by a newer game", [](const ScratchFolder& folder) {
             // Setting the version creates a valid database, so it opens but carries a version the
             // services refuse. The statement returns no row, and the -1 is ignored.
             QueryNumber(folder / "services.sqlite", "PRAGMA user_version = 99");
             return folder / "services.sqlite";
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        ScratchFolder folder;
        const auto file = testCase.Prepare(folder);
        // Made before the services, so that anything they log from their constructor on is
        // captured.
        LogCapture log;
        GameServices services(file);
        std::vector<bool> started;
        std::vector<SignInStatus> statuses;
        Replies replies;
        // The outer optional tells whether the callback ran, the inner one is the reply itself. A
        // failed query sets the outer and leaves the inner empty, which the two checks below tell
        // apart.
        std::optional<std::optional<Engine::LeaderboardView>> view;
        services.StartCore([&](bool ok) { started.push_back(ok); });
        services.SignIn(Engine::SignInMode::PromptAlways, [&](SignInStatus status) { statuses.push_back(status); });
        services.ReportScore("leaderboard_max_level", 3, replies.Collect());
        services.ReportProgress("achievement_kill_100_enemies", 100.0, replies.Collect());
        services.QueryLeaderboard("leaderboard_max_level", 5, [&](auto result) { view = std::move(result); });
        Settle(services);
        EXPECT_EQ(services.CoreState(), ServicesCoreState::Failed);
        EXPECT_EQ(started, std::vector<bool>{false});
        EXPECT_EQ(statuses, std::vector<SignInStatus>{SignInStatus::InternalError});
        EXPECT_FALSE(services.IsSignedIn());
        EXPECT_EQ(replies.Flags, (std::vector<bool>{false, false}));
        ASSERT_TRUE(view.has_value());
        EXPECT_FALSE(view->has_value());
        // Five requests fail, but the cause is logged once, and the entry names the file so that a
        // reader can find it.
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find(file.string()), std::string::npos) << log.Problems()[0];
    }
}

TEST(GameServices, AFileThatIsNotADatabaseIsKeptAsideAndANewOneServes)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    // A run of one letter lacks the header that SQLite looks for, so the file is recognised as
    // something other than a database.
    const std::string garbage(4096, 'g');
    VostremarTest::WriteTextFile(file, garbage);
    LogCapture log;
    {
        GameServices services(file);
        std::vector<bool> started;
        Replies replies;
        services.StartCore([&](bool ok) { started.push_back(ok); });
        services.ReportScore("leaderboard_max_level", 3, replies.Collect());
        Settle(services);
        EXPECT_EQ(started, std::vector<bool> {true});
        EXPECT_EQ(replies.Flags, std::vector<bool> {true});
    }
    // The score sits under the original name, so the new database took over the path and the
    // report made during the start was not lost.
    EXPECT_EQ(QueryNumber(file, "SELECT score FROM leaderboard_best"), 3);
    std::vector<std::filesystem::path> aside;
    // Only the beginning of the name is matched, as the part after the dash is not fixed here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("services.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    // Read in binary mode and compared in full, so a shortened or altered copy would be noticed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage) << "the old file is kept whole";
    ASSERT_EQ(log.Problems().size(), 1u);
    // The entry gives the new name of the old file, not just the path that was being opened.
    EXPECT_NE(log.Problems()[0].find(aside[0].string()), std::string::npos) << log.Problems()[0];
}

TEST(GameServices, WriteFailureAfterOpeningIsLoggedOnce)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    LogCapture log;
    GameServices services(file);
    Replies replies;
    // Makes the tables and sets a best of 1 while everything still works, so the later failures
    // hit an open database.
    services.ReportScore("leaderboard_max_level", 1, replies.Collect());
    Settle(services);
    // Dropped through another connection while the services keep theirs open. Score reports fail
    // from here on, but achievements have a table of their own and go on working.
    QueryNumber(file, "DROP TABLE leaderboard_scores");
    services.ReportScore("leaderboard_max_level", 2, replies.Collect());
    services.ReportScore("leaderboard_max_level", 3, replies.Collect());
    services.ReportProgress("achievement_kill_100_enemies", 100.0, replies.Collect());
    Settle(services);
    EXPECT_EQ(replies.Flags, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(log.Problems().size(), 1u);
    // Scores 2 and 3 both beat 1. If the best were saved apart from the failed row, it would have
    // moved, so the two writes have to succeed or fail together.
    EXPECT_EQ(QueryNumber(file, "SELECT score FROM leaderboard_best"), 1) << "a failed report leaves no half";
}

TEST(GameServices, QueuedReportsSurviveShutdownButTheirRepliesAreDropped)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    // Declared outside the block, so a callback run during destruction would still have a valid
    // variable to set and would be noticed.
    bool replied = false;
    {
        GameServices services(file);
        // No poll follows, so the destructor meets whatever is still queued. It has to finish
        // writing all 200 reports before it returns, but must not run their callbacks.
        for (int score = 1; score <= 200; ++score)
            services.ReportScore("leaderboard_session_time", score, [&](bool) { replied = true; });
    }
    EXPECT_FALSE(replied) << "no callback runs after the services are gone";
    EXPECT_EQ(QueryNumber(file, "SELECT count(*) FROM leaderboard_scores"), 200);
    EXPECT_EQ(QueryNumber(file, "SELECT score FROM leaderboard_best"), 200);
}

TEST(GameServices, MissingDataFolderIsCreated)
{
    ScratchFolder folder;
    // Two levels of the path are missing, so creating just the last folder would not be enough.
    GameServices services(folder / "fresh" / "vostremar" / "services.sqlite");
    Replies replies;
    services.StartCore(replies.Collect());
    Settle(services);
    EXPECT_EQ(replies.Flags, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(folder / "fresh" / "vostremar" / "services.sqlite"));
}

TEST(GameServices, ViewRequestsWaitForTheMenus)
{
    ScratchFolder folder;
    GameServices services(folder / "services.sqlite");
    EXPECT_EQ(services.RequestedView(), Engine::ServicesView::None);
    // The request is only remembered until CloseView clears it, and it works before the core is
    // started.
    services.ShowView(Engine::ServicesView::Achievements);
    EXPECT_EQ(services.RequestedView(), Engine::ServicesView::Achievements);
    services.CloseView();
    EXPECT_EQ(services.RequestedView(), Engine::ServicesView::None);
    EXPECT_EQ(services.CoreState(), ServicesCoreState::NotStarted) << "asking for a view opens nothing";
}

} // namespace
