/*
 * Drives the game's service components against a real SQLite file in a scratch folder. Work handed
 * to the services is carried out by a worker, so a test sends something, calls Settle to wait for
 * the worker and take its replies, and only then looks at the log, the component or the database.
 * Two tests read the file through a second ServicesDatabase after the rig is gone, which shows
 * that the data was stored and not merely held in memory. The last one makes the file impossible
 * to open and expects failures to be reported while frames keep running.
 */
#include "engine/gameservices/GameServices.h"
#include "engine/gameservices/ServicesDatabase.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Scene.h"
#include "support/EnemyRig.h"
#include "game/enemies/UpdateEnemyHealthSystem.h"
#include "game/services/GoogleServicesAuth.h"
#include "game/core/GooglePlayServicesAchievement.h"
#include "game/core/GooglePlayServicesLeaderboard.h"
#include "game/services/ServicesInitializer.h"
#include "game/services/ServicesViewScreen.h"
#include "foundation/Localization/Localization.h"

#include <gtest/gtest.h>


namespace {

using namespace EnemyTests;

// True only if the line was logged exactly once. A message that is missing and one logged twice
// both fail, so the callers also test that nothing is repeated.
bool Logged(const VostremarTest::LogCapture& log, const std::string& line)
{
    int count = 0;
    // Each line is copied because its line ending is cut off before the comparison; the captured
    // log itself stays as it was.
    for (std::string logged : log.Lines()) {
        while (!logged.empty() && (logged.back() == '\n' || logged.back() == '\r'))
            logged.pop_back();
        // The comparison yields 0 or 1, so adding it counts the matches.
        count += logged == line;
    }
    return count == 1;
}

// The services of a run over a database file, with the service objects of the game scene.
struct ServicesRig : EnemyRig {
    // Owned by the rig; the runtime receives only a raw pointer to it.
    std::unique_ptr<Engine::GameServices> Services;
    Engine::SceneObject* Objects = nullptr;

    explicit ServicesRig(const std::filesystem::path& database)
    {
        Services = std::make_unique<Engine::GameServices>(database);
        // Registered before the components are added, so the service is already there whenever one
        // of them asks the runtime for it.
        Runtime.SetService(Services.get());
        Objects = &Runtime.GetScene().CreateObject("Services");
        Objects->AddComponent<ServicesInitializer>();
        Objects->AddComponent<GoogleServicesAuth>();
        Objects->AddComponent<SessionTimeLeaderboard>();
        Objects->AddComponent<Kill100EnemiesAchievement>();
        Objects->AddComponent<Kill1000EnemiesAchievement>();
        Objects->AddComponent<Kill10000EnemiesAchievement>();
        Objects->AddComponent<Kill100000EnemiesAchievement>();
        Objects->AddComponent<Kill1000000EnemiesAchievement>();
        Objects->AddComponent<ServicesViewScreen>();
        // Comes after the last AddComponent, so the object is born with its full set of
        // components.
        Runtime.GetScene().Birth(*Objects);
    }
    // Lets the worker finish and delivers its replies, as the frame loop does between frames.
    void Settle()
    {
        // The wait has to come first. A reply finished after Poll would stay undelivered until the
        // next Poll, and the expectations would run too early.
        Services->WaitForIdle();
        Services->Poll();
    }
    // The component must be one of those added in the constructor, because the pointer is
    // dereferenced without a test.
    template <class T>
    T& Part() const
    {
        return *Objects->GetComponent<T>();
    }
};

TEST(GoogleServicesAuth, SignsInOnceAfterAFrameAndLogsIt)
{
    // Folder and log are declared before the rig and so are destroyed after it: the database file
    // keeps its folder, and the log catches everything from construction on.
    VostremarTest::ScratchFolder folder;
    VostremarTest::LogCapture log;
    ServicesRig rig(folder / "services.sqlite");
    auto& auth = rig.Part<GoogleServicesAuth>();
    rig.Runtime.Frame(Frame);
    EXPECT_TRUE(auth.Initialized);
    rig.Runtime.Frame(Frame);
    rig.Settle();
    EXPECT_TRUE(auth.Authenticated);
    // A repeated call by hand; the exact count in Logged then shows that it did not log a second
    // set-up.
    auth.Initialize();
    EXPECT_TRUE(Logged(log, "info Google Play Services initialized")) << "set up once";
    EXPECT_TRUE(Logged(log, "info Google Play Services connection: Success"));

    bool called = false;
    auth.Authenticate(true, [&](Engine::SignInStatus) { called = true; });
    rig.Settle();
    EXPECT_FALSE(called) << "already signed in: no new attempt, no callback";
}

TEST(GooglePlayServicesLeaderboard, ReportsAreStoredAndLogged)
{
    VostremarTest::ScratchFolder folder;
    // The inner scope destroys the rig and its services before the file is opened again below.
    VostremarTest::LogCapture log;
    {
        ServicesRig rig(folder / "services.sqlite");
        // The cast drops the fraction, so 12.9 is sent as 12, the number expected both in the log
        // and in the database.
        rig.Part<SessionTimeLeaderboard>().SendScore(static_cast<std::int64_t>(12.9f));
        rig.Settle();
        EXPECT_TRUE(Logged(log, "info SessionTimeLeaderboard: 12 / Status = True"));
    }
    Engine::ServicesDatabase database;
    ASSERT_TRUE(database.Open(folder / "services.sqlite"));
    const auto board = database.Leaderboard(GPGSIds::leaderboard_session_time, 10);
    ASSERT_TRUE(board && board->Best);
    EXPECT_EQ(board->Best->Score, 12);
}

TEST(KillAchievements, TheHundredthKillReportsOnlyTheFirstAchievement)
{
    VostremarTest::ScratchFolder folder;
    {
        ServicesRig rig(folder / "services.sqlite");
        // One kill short of the goal: 99 from earlier runs and the one made below give 100.
        rig.Profile->TotalKills = 99;
        rig.Start<UpdateEnemyHealthSystem>();
        const Entity enemy = rig.AddEnemy(glm::vec3(0.0f));
        // Health is set to zero directly, and the next step lets the health system count the kill.
        rig.Get<Health>(enemy).Current = 0.0f;
        rig.Step();
        rig.Settle();
        EXPECT_EQ(rig.Session->Kills, 1);
    }
    Engine::ServicesDatabase database;
    ASSERT_TRUE(database.Open(folder / "services.sqlite"));
    const auto states = database.Achievements();
    ASSERT_TRUE(states.has_value());
    // Only achievements that were reported have a row, so a single row means the four larger goals
    // sent nothing.
    ASSERT_EQ(states->size(), 1u) << "below their counts the others report nothing";
    EXPECT_EQ(states->front().AchievementId, GPGSIds::achievement_kill_100_enemies);
    EXPECT_DOUBLE_EQ(states->front().ProgressPercent, 100.0);
    EXPECT_TRUE(states->front().UnlockedAtMs.has_value());
}

TEST(ServicesViewScreen, ListsWhatTheServicesHoldWhileAViewIsAsked)
{
    VostremarTest::ScratchFolder folder;
    ServicesRig rig(folder / "services.sqlite");
    auto& screen = rig.Part<ServicesViewScreen>();
    // More than the goal on purpose: 150 must still be displayed as 100%.
    rig.Part<Kill100EnemiesAchievement>().SendScore(150.0);
    rig.Part<SessionTimeLeaderboard>().SendScore(42);
    rig.Services->ShowView(Engine::ServicesView::Achievements);
    // The frame lets the screen notice the requested view; Settle then brings in the answer from
    // the database before Lines is read.
    rig.Runtime.Frame(Frame);
    rig.Settle();
    const auto achievements = screen.Lines();
    ASSERT_EQ(achievements.size(), 5u) << "every achievement, reported or not";
    EXPECT_EQ(achievements[0][0], Zelvorin::Localization::Localize("achievement_kill_100"));
    EXPECT_EQ(achievements[0][1], "100%");
    EXPECT_NE(achievements[0][2], "-") << "the unlock date";
    EXPECT_EQ(achievements[1][1], "0%");
    EXPECT_EQ(achievements[1][2], "-");

    rig.Services->ShowView(Engine::ServicesView::Leaderboards);
    rig.Runtime.Frame(Frame);
    rig.Settle();
    const auto boards = screen.Lines();
    // Boards are listed even without a score. Row 4 holds the session time sent above, 42 shown as
    // 0:42, while row 0 has only dashes for score and date.
    ASSERT_EQ(boards.size(), 8u);
    EXPECT_EQ(boards[4][1], "0:42") << "a length of play reads as one";
    EXPECT_NE(boards[4][2], "-");
    EXPECT_EQ(boards[0], (std::vector<std::string> {Zelvorin::Localization::Localize("board_max_level"), "-", "-"}));

    rig.Services->CloseView();
    rig.Runtime.Frame(Frame);
    EXPECT_TRUE(screen.Lines().empty());
}

TEST(GameServices, AnUnusableDatabaseIsLoggedAndTheGameGoesOn)
{
    VostremarTest::ScratchFolder folder;
    VostremarTest::WriteTextFile(folder / "blocker", "a file where the data folder should be");
    VostremarTest::LogCapture log;
    // The parent of the database path is an ordinary file, so no folder can be created there and
    // opening the database fails.
    ServicesRig rig(folder / "blocker" / "services.sqlite");
    auto& auth = rig.Part<GoogleServicesAuth>();
    // Two frames and a Settle, the same sequence that signs in successfully in the first test, so
    // only the database differs.
    rig.Runtime.Frame(Frame);
    rig.Runtime.Frame(Frame);
    rig.Settle();
    EXPECT_FALSE(auth.Authenticated);
    EXPECT_TRUE(Logged(log, "error Google Play Services connection: InternalError"));
    rig.Part<SessionTimeLeaderboard>().SendScore(5);
    rig.Part<Kill100EnemiesAchievement>().SendScore(150.0);
    rig.Settle();
    EXPECT_TRUE(Logged(log, "info SessionTimeLeaderboard: 5 / Status = False"));
    // One more frame after the failed reports shows that the loop still runs.
    rig.Runtime.Frame(Frame);
}

} // namespace
