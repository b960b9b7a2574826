// What a damaged, hostile or busy services database does to the game: it is set aside, its
// statements are stopped, and reports reach the disk in batches.
#include "engine/gameservices/GameServices.h"

#include "engine/gameservices/DatabaseQuery.h"
#include "support/ScratchFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

using Engine::GameServices;
using VostremarTest::ScratchFolder;

void Settle(GameServices& services)
{
    services.WaitForIdle();
    services.Poll();
}

void RunSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

std::uintmax_t SizeOrZero(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

int KeptAside(const ScratchFolder& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        count += entry.path().filename().string().starts_with("services.corrupt-") &&
                 entry.path().extension() != ".sqlite-wal";
    return count;
}

TEST(ServicesFaults, ADatabaseDamagedAfterItsHeaderIsKeptAsideAndANewOneServes)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        GameServices services(file);
        for (int i = 0; i < 400; ++i)
            services.ReportScore("leaderboard_kills", i);
        Settle(services);
    }
    RunSql(file, "PRAGMA wal_checkpoint(TRUNCATE)"); // every page in the file itself
    ASSERT_GT(SizeOrZero(file), 4u * 4096u) << "the scores fill several pages";
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(3 * 4096); // the first page and the schema stay whole; the score pages do not
        const std::string garbage(SizeOrZero(file) - 4 * 4096, '\xA5');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    VostremarTest::LogCapture log;
    GameServices services(file);
    bool reported = false;
    services.ReportScore("leaderboard_kills", 5, [&](bool ok) { reported = ok; });
    Settle(services);
    EXPECT_TRUE(reported) << "the new database takes the report";
    EXPECT_EQ(KeptAside(folder), 1);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("kept as"), std::string::npos) << log.Problems()[0];
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT count(*) FROM leaderboard_scores"), 1);
}

// Damages the file under services that keep it open, as a failing disk or another program
// would: a connection of the test's own moves the write-ahead log into the file (so the
// services' connection reads the file afresh on its next statement), then every byte from
// fromByte on is overwritten.
void DamageUnderneath(const std::filesystem::path& file, std::uintmax_t fromByte, std::uintmax_t length = 0)
{
    RunSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    const auto size = SizeOrZero(file);
    ASSERT_GT(size, fromByte);
    const std::string garbage(length != 0 ? length : size - fromByte, '\xA5');
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(fromByte));
    bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

constexpr std::uintmax_t PageBytes = 4096;

// Services in the middle of a session: signed in, three scores and a complete achievement
// written, every reply answered.
void PlayASession(GameServices& services)
{
    int saved = 0;
    services.SignIn(Engine::SignInMode::PromptOnce);
    for (const std::int64_t score : {10, 30, 20})
        services.ReportScore("leaderboard_kills", score, [&](bool ok) { saved += ok; });
    services.ReportProgress("achievement_kill_100_enemies", 100.0, [&](bool ok) { saved += ok; });
    Settle(services);
    ASSERT_EQ(saved, 4);
}

TEST(ServicesFaults, ADatabaseDamagedWhileTheGameRunsIsKeptAsideAndTheReportThatFoundItGoesToANewOne)
{
    struct Damage {
        const char* Name;
        std::uintmax_t FromByte;
        const char* Reason; // as SQLite says it
    };
    struct Request {
        const char* Name;
        // Makes the request that meets the damage; its reply sets answered to whether it succeeded.
        std::function<void(GameServices&, std::optional<bool>& answered)> Make;
        const char* KeptInTheNewFile; // a count query that is 1 once the request is kept, or null
    };
    const Damage damages[] = {
        {"the header", 0, "file is not a database"},
        {"every page after the first", PageBytes, "database disk image is malformed"},
    };
    const Request requests[] = {
        {"a score",
         [](GameServices& services, std::optional<bool>& answered) {
             services.ReportScore("leaderboard_kills", 42, [&](bool ok) { answered = ok; });
         },
         "SELECT count(*) FROM leaderboard_scores WHERE score = 42"},
        {"achievement progress gathered into a batch",
         [](GameServices& services, std::optional<bool>& answered) {
             // With it in the batch, an achievement complete in the damaged file: the new file
             // must get it too.
             services.ReportProgress("achievement_kill_100_enemies", 100.0, [&](bool ok) { answered = ok; });
             services.ReportProgress("achievement_kill_1000_enemies", 10.0, [&](bool ok) { answered = answered.value_or(false) && ok; });
         },
         "SELECT count(*) = 2 FROM achievements"},
        {"a sign-in",
         [](GameServices& services, std::optional<bool>& answered) {
             services.SignIn(Engine::SignInMode::PromptOnce,
                             [&](Engine::SignInStatus status) { answered = status == Engine::SignInStatus::Success; });
         },
         "SELECT count(*) FROM players"},
        {"a leaderboard view",
         [](GameServices& services, std::optional<bool>& answered) {
             services.QueryLeaderboard("leaderboard_kills", 5, [&](std::optional<Engine::LeaderboardView> view) {
                 // The new file has no scores yet: the earlier ones are in the file kept aside.
                 answered = view.has_value() && view->TopScores.empty() && !view->Best;
             });
         },
         nullptr},
    };
    for (const Damage& damage : damages)
        for (const Request& request : requests) {
            SCOPED_TRACE(std::string(request.Name) + " after damage to " + damage.Name);
            ScratchFolder folder;
            const auto file = folder / "services.sqlite";
            GameServices services(file);
            PlayASession(services);
            VostremarTest::LogCapture log;
            DamageUnderneath(file, damage.FromByte);

            std::optional<bool> answered;
            request.Make(services, answered);
            Settle(services);
            EXPECT_EQ(answered, true) << "the request is carried out on the new database";
            EXPECT_EQ(KeptAside(folder), 1);
            ASSERT_EQ(log.Problems().size(), 1u) << "one clear line, and no failure after it";
            EXPECT_NE(log.Problems()[0].find("kept as"), std::string::npos) << log.Problems()[0];
            EXPECT_NE(log.Problems()[0].find(damage.Reason), std::string::npos) << log.Problems()[0];
            if (request.KeptInTheNewFile) {
                EXPECT_EQ(EngineTests::QueryNumber(file, request.KeptInTheNewFile), 1);
            }

            // An achievement complete in the damaged file is not in the new one: reported again,
            // it must be written, not answered as saved from memory.
            std::optional<bool> complete, score;
            services.ReportProgress("achievement_kill_100_enemies", 100.0, [&](bool ok) { complete = ok; });
            services.ReportScore("leaderboard_kills", 7, [&](bool ok) { score = ok; });
            Settle(services);
            EXPECT_EQ(complete, true);
            EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT CAST(progress_percent AS INTEGER) FROM achievements "
                                                     "WHERE achievement = 'achievement_kill_100_enemies'"),
                      100);
            EXPECT_EQ(score, true);
            EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT count(*) FROM leaderboard_scores WHERE score = 7"), 1);
            EXPECT_EQ(services.CoreState(), Engine::ServicesCoreState::Initialized);
            EXPECT_EQ(log.Problems().size(), 1u);
        }
}

TEST(ServicesFaults, DamageThatOnlyTheSecondStatementOfAScoreMeetsIsStillFound)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    GameServices services(file);
    PlayASession(services);
    const auto bestPage = EngineTests::QueryNumber(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'leaderboard_best'");
    ASSERT_GT(bestPage, 1);
    VostremarTest::LogCapture log;
    // Only the page of the best scores: the score row itself is written, raising the best fails.
    DamageUnderneath(file, static_cast<std::uintmax_t>(bestPage - 1) * PageBytes, PageBytes);
    std::optional<bool> answered;
    services.ReportScore("leaderboard_kills", 42, [&](bool ok) { answered = ok; });
    Settle(services);
    EXPECT_EQ(answered, true);
    EXPECT_EQ(KeptAside(folder), 1);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("malformed"), std::string::npos) << log.Problems()[0];
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT score FROM leaderboard_best WHERE leaderboard = 'leaderboard_kills'"), 42);
}

TEST(ServicesFaults, AnEndlessTriggerIsStoppedAndQuittingDoesNotWaitForIt)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        GameServices services(file);
        services.ReportScore("leaderboard_kills", 1);
        Settle(services);
    }
    RunSql(file, "CREATE TRIGGER forever AFTER INSERT ON leaderboard_scores BEGIN "
                 "SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n); "
                 "END;");
    std::optional<bool> reported;
    {
        GameServices services(file);
        services.ReportScore("leaderboard_kills", 2, [&](bool ok) { reported = ok; });
        Settle(services);
        EXPECT_EQ(reported, false) << "the statement is stopped by its time limit and fails";
        services.ReportScore("leaderboard_kills", 3);
        services.QueryLeaderboard("leaderboard_kills", 5, [](auto) {});
    } // the destructor returns: the queued report is stopped in time, the view is dropped
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT count(*) FROM leaderboard_scores"), 1);
}

TEST(ServicesFaults, ProgressIsWrittenInBatchesAndNeverAgainOnceComplete)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    const auto log = folder / "services.sqlite-wal";
    GameServices services(file);
    services.ReportScore("leaderboard_kills", 1);
    Settle(services);
    const auto before = SizeOrZero(log);
    int answered = 0;
    for (int kill = 1; kill <= 300; ++kill) {
        services.ReportProgress("achievement_kill_1000_enemies", kill / 10.0, [&](bool ok) { answered += ok; });
        services.ReportProgress("achievement_kill_100_enemies", kill, [&](bool ok) { answered += ok; });
        services.Poll(); // one frame per kill
    }
    Settle(services);
    EXPECT_EQ(answered, 600) << "every report is answered";
    // One write per report would add 600 transactions of at least a page each to the log.
    EXPECT_LT(SizeOrZero(log) - before, 40u * 4136u) << "the kills of a burst share a few writes";
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT CAST(progress_percent AS INTEGER) FROM achievements WHERE achievement = ?1",
                                       "achievement_kill_1000_enemies"),
              30);
    const auto unlockedAt = EngineTests::QueryNumber(file, "SELECT updated_at_ms FROM achievements WHERE achievement = ?1",
                                                     "achievement_kill_100_enemies");

    const auto complete = SizeOrZero(log);
    for (int kill = 0; kill < 100; ++kill)
        services.ReportProgress("achievement_kill_100_enemies", 100.0, [&](bool ok) { answered += ok; });
    Settle(services);
    EXPECT_EQ(answered, 700);
    EXPECT_EQ(SizeOrZero(log), complete) << "nothing is written for an achievement already complete";
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT updated_at_ms FROM achievements WHERE achievement = ?1",
                                       "achievement_kill_100_enemies"),
              unlockedAt);
}

TEST(ServicesFaults, AnAchievementCompleteInTheFileIsNotWrittenAgainAfterARestart)
{
    ScratchFolder folder;
    const auto file = folder / "services.sqlite";
    {
        GameServices services(file);
        services.ReportProgress("achievement_kill_100_enemies", 100.0);
        Settle(services);
    }
    const auto unlockedAt = EngineTests::QueryNumber(file, "SELECT updated_at_ms FROM achievements WHERE achievement = ?1",
                                                     "achievement_kill_100_enemies");
    GameServices services(file);
    bool started = false;
    services.StartCore([&](bool ok) { started = ok; });
    Settle(services);
    ASSERT_TRUE(started);
    services.ReportProgress("achievement_kill_100_enemies", 100.0);
    Settle(services);
    EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT updated_at_ms FROM achievements WHERE achievement = ?1",
                                       "achievement_kill_100_enemies"),
              unlockedAt);
}

} // namespace
