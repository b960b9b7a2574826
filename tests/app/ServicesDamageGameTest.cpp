// The services database damaged under a running game, played through the game the binary
// builds: the game goes on, the damaged file is kept aside with one clear line, and the lost
// run's scores that the game says were saved are in the new file.
#include "support/GameFixture.h"

#include "engine/gameservices/DatabaseQuery.h"
#include "engine/gameservices/GameServices.h"
#include "game/core/GPGSIds.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

constexpr int LeaderboardsPerLostRun = 8;

std::size_t LinesHolding(const LogCapture& log, const std::string& text)
{
    const auto lines = log.Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Dies, declines the offer and waits for the lose screen, then for the services to have
// written and answered the run's scores.
void LoseTheRun(GameFixture& game, Engine::GameServices& services)
{
    game.Step(10);
    game.OfPlayer<Health>().Current = 0.0f;
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("Exit") != nullptr; }, 900)) << "the offer comes up";
    ASSERT_TRUE(game.Press("Exit"));
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("PlayAgain") != nullptr; }, 600)) << "the lose screen comes";
    services.WaitForIdle();
    game.Step(); // the replies run between frames
}

// A failing disk under the open file: the write-ahead log is moved into the file by a
// connection of the test's own (so the game reads the file afresh), then the file's pages
// after the first are overwritten.
void DamageUnderneath(const std::filesystem::path& file)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 4096u);
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4096);
    const std::string garbage(size - 4096, '\xA5');
    bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST(ServicesDamageGame, ADamagedDatabaseIsKeptAsideAndEveryScoreTheGameSaysWasSavedIsInTheNewOne)
{
    // Between two runs the next run's sign-in meets the damage first; during a run, the first
    // of the lost run's scores does.
    for (const bool duringTheRun : {false, true}) {
        SCOPED_TRACE(duringTheRun ? "damaged during the run" : "damaged between two runs");
        ScratchFolder folder;
        const auto file = folder / "services.sqlite";
        GameStart start;
        start.Scene = GameScene;
        start.DataDir = folder.Path();
        GameFixture game(start);
        auto* services = game.Runtime().GetService<Engine::GameServices>();
        ASSERT_NE(services, nullptr);
        LoseTheRun(game, *services);
        ASSERT_EQ(EngineTests::QueryNumber(file, "SELECT count(*) FROM leaderboard_scores"), LeaderboardsPerLostRun);

        LogCapture log;
        services->WaitForIdle(); // the file is damaged while the services have nothing in hand
        if (!duringTheRun)
            DamageUnderneath(file);
        ASSERT_TRUE(game.Press("PlayAgain"));
        ASSERT_TRUE(game.StepUntil([&] { return game.Player().has_value() && game.FindButton("PlayAgain") == nullptr; }, 600))
            << "a new run starts";
        game.Step(30);
        services->WaitForIdle();
        if (duringTheRun)
            DamageUnderneath(file);
        LoseTheRun(game, *services);

        EXPECT_EQ(game.SceneIndex(), GameScene);
        EXPECT_TRUE(game.FindButton("PlayAgain") != nullptr) << "the game goes on to its lose screen";
        const auto problems = log.Problems();
        ASSERT_EQ(problems.size(), 1u) << "one clear line, and nothing failing after it";
        EXPECT_NE(problems[0].find("kept as"), std::string::npos) << problems[0];
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            keptAside = keptAside || entry.path().filename().string().starts_with("services.corrupt-");
        EXPECT_TRUE(keptAside);
        EXPECT_EQ(LinesHolding(log, "Google Play Services connection: Success"), 1u);
        // Every score the game logged as saved is in the new file, the one that met the damage too.
        EXPECT_EQ(LinesHolding(log, "Status = True"), static_cast<std::size_t>(LeaderboardsPerLostRun));
        EXPECT_EQ(LinesHolding(log, "Status = False"), 0u);
        EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT count(*) FROM leaderboard_scores"), LeaderboardsPerLostRun);
        EXPECT_EQ(EngineTests::QueryNumber(file, "SELECT score FROM leaderboard_best WHERE leaderboard = ?1",
                                           GPGSIds::leaderboard_sessions_count),
                  2);
    }
}

} // namespace
} // namespace VostremarTest
