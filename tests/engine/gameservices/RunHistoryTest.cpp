/*
 * Checks that runs recorded through GameServices last in its SQLite file, are cut to the newest
 * fifty and come back newest first. Requests answer through callbacks, so a test issues them,
 * settles the services and then looks at what its lambdas captured. QueryNumber reads the same
 * file directly, which tells what is stored from what the services report. The other cases start
 * from a file of an older layout and from a path that cannot be opened as a database.
 */
#include "engine/gameservices/GameServices.h"

#include "engine/gameservices/DatabaseQuery.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using Engine::GameServices;
using Engine::RunRecord;
using EngineTests::QueryNumber;
using VostremarTest::ScratchFolder;

// Waiting comes before polling: the tests read their captured results right after this call, so
// the queued work has to be finished when Poll hands over the replies.
void Settle(GameServices& services)
{
    services.WaitForIdle();
    services.Poll();
}

// The callback writes into a local by reference, so the services are settled before the function
// returns. Settling also answers requests made earlier, which lets callers check their own
// callbacks afterwards. An empty optional means no history could be given, while an empty vector
// means there are no runs yet.
std::optional<std::vector<RunRecord>> History(GameServices& services)
{
    std::optional<std::vector<RunRecord>> runs;
    services.QueryRunHistory([&](auto kept) { runs = std::move(kept); });
    Settle(services);
    return runs;
}

// The figures follow from the kills, so a run can be recognised when read back: 51 kills give
// 112.5 seconds, level 3 + 2 = 5 and 510 money. The leading 0 is the end time, which the services
// replace on recording.
RunRecord SomeRun(int kills, std::string weapon = "weapon_smg_title")
{
    return RunRecord {0, 61.5 + kills, 3 + kills % 7, kills, std::move(weapon), 10 * kills};
}

TEST(RunHistory, KeepsTheNewestFiftyRunsNewestFirstWithTheirFigures)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        GameServices services(file);
        int written = 0;
        for (int kills = 1; kills <= 51; ++kills)
            services.RecordRun(SomeRun(kills), [&](bool ok) { written += ok ? 1 : 0; });
        // A weapon name is data, whatever it holds.
        services.RecordRun(SomeRun(52, "x'); DROP TABLE run_history; --"), [&](bool ok) { written += ok ? 1 : 0; });
        Settle(services);
        EXPECT_EQ(written, 52);
    }
    EXPECT_EQ(QueryNumber(file, "SELECT count(*) FROM run_history"), GameServices::RunHistoryLength);

    GameServices reopened(file);
    const auto runs = History(reopened);
    ASSERT_TRUE(runs.has_value());
    ASSERT_EQ(runs->size(), 50u);
    EXPECT_EQ(runs->front().Kills, 52) << "newest first";
    EXPECT_EQ(runs->front().Weapon, "x'); DROP TABLE run_history; --");
    EXPECT_EQ(runs->back().Kills, 3) << "the two oldest runs went";
    const RunRecord& second = (*runs)[1];
    EXPECT_EQ(second.Kills, 51);
    EXPECT_DOUBLE_EQ(second.SurvivedSeconds, 112.5);
    EXPECT_EQ(second.Level, 3 + 51 % 7);
    EXPECT_EQ(second.Money, 510);
    EXPECT_EQ(second.Weapon, "weapon_smg_title");
    EXPECT_GT(second.EndedAtMs, 1'600'000'000'000) << "stamped with the time it was recorded";
    // Not strictly greater, because two runs recorded within the same millisecond carry equal
    // times.
    EXPECT_GE(runs->front().EndedAtMs, second.EndedAtMs);
}

// A file of the first layout (leaderboards and achievements only) gains the history and keeps
// every row it had.
TEST(RunHistory, AFileWithoutTheHistoryGainsItAndKeepsItsRows)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        const char* layoutOne = R"sql(
CREATE TABLE players (name TEXT PRIMARY KEY, last_sign_in_ms INTEGER NOT NULL);
CREATE TABLE leaderboard_scores (id INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score INTEGER NOT NULL,
    submitted_at_ms INTEGER NOT NULL);
CREATE TABLE leaderboard_best (leaderboard TEXT PRIMARY KEY, score INTEGER NOT NULL, submitted_at_ms INTEGER NOT NULL);
CREATE TABLE achievements (achievement TEXT PRIMARY KEY, progress_percent REAL NOT NULL, unlocked_at_ms INTEGER,
    updated_at_ms INTEGER NOT NULL);
INSERT INTO leaderboard_scores (leaderboard, score, submitted_at_ms) VALUES ('leaderboard_session_kills', 77, 1700000000000);
INSERT INTO leaderboard_best VALUES ('leaderboard_session_kills', 77, 1700000000000);
INSERT INTO achievements VALUES ('achievement_kill_100_enemies', 100.0, 1700000001000, 1700000001000);
PRAGMA user_version = 1;
)sql";
        ASSERT_EQ(sqlite3_exec(database, layoutOne, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
    ASSERT_EQ(QueryNumber(file, "SELECT count(*) FROM sqlite_master WHERE name = 'run_history'"), 0);

    GameServices services(file);
    std::optional<Engine::LeaderboardView> kills;
    std::optional<std::vector<Engine::AchievementState>> achievements;
    services.QueryLeaderboard("leaderboard_session_kills", 5, [&](auto view) { kills = std::move(view); });
    services.QueryAchievements([&](auto states) { achievements = std::move(states); });
    // This also settles the two queries above, and it is asked before any run is recorded.
    const auto before = History(services);
    bool recorded = false;
    services.RecordRun(SomeRun(9), [&](bool ok) { recorded = ok; });
    const auto after = History(services);

    ASSERT_TRUE(kills && kills->Best);
    EXPECT_EQ(kills->Best->Score, 77);
    EXPECT_EQ(kills->Best->SubmittedAtMs, 1'700'000'000'000);
    ASSERT_TRUE(achievements.has_value());
    ASSERT_EQ(achievements->size(), 1u);
    EXPECT_EQ(achievements->front().UnlockedAtMs, 1'700'000'001'000);
    ASSERT_TRUE(before.has_value());
    EXPECT_TRUE(before->empty());
    EXPECT_TRUE(recorded);
    ASSERT_TRUE(after && after->size() == 1u);
    EXPECT_EQ(after->front().Kills, 9);
    EXPECT_EQ(QueryNumber(file, "PRAGMA user_version"), 2);
}

TEST(RunHistory, AnUnusableDatabaseAnswersWithoutAHistory)
{
    ScratchFolder folder;
    // A folder where the file should be: it can never be opened as a database.
    std::filesystem::create_directories(folder / "services.sqlite");
    GameServices services(folder / "services.sqlite");
    // Starts as true so that a callback that is never called fails the test as well.
    bool recorded = true;
    services.RecordRun(SomeRun(1), [&](bool ok) { recorded = ok; });
    const auto runs = History(services);
    EXPECT_FALSE(recorded);
    EXPECT_FALSE(runs.has_value());
}

} // namespace
