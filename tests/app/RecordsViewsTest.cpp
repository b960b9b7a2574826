// The lists of past play on the desktop's start screen, through the game the binary builds:
// the services' leaderboards and achievements, and the run history.
#include "support/GameFixture.h"

#include "engine/gameservices/GameServices.h"
#include "engine/ui/Widgets.h"
#include "foundation/Localization/Localization.h"
#include "game/core/GameSession.h"
#include "game/core/GooglePlayServicesAchievement.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RecordFormat.h"
#include "game/core/SceneIndex.h"
#include "game/menus/RecordWindows.h"
#include "game/services/ServicesViewScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

bool Clickable(const GameFixture& game, const char* button) { return game.FindButton(button) != nullptr; }

struct RunFigures {
    int Money = 0;
    int Kills = 0;
    float Seconds = 0.0f;
};

// Plays a run from the game scene to its lose screen with these figures, declining the offer.
void LoseARun(GameFixture& game, const RunFigures& figures)
{
    ASSERT_EQ(game.SceneIndex(), GameScene);
    game.Step(10);
    auto& session = *game.Find<GameSession>();
    session.CollectedMoney = figures.Money;
    session.Kills = figures.Kills;
    session.UnscaledTime = figures.Seconds;
    game.OfPlayer<Health>().Current = 0.0f;
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "Exit"); }, 900)) << "the offer comes up";
    ASSERT_TRUE(game.Press("Exit"));
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "PlayAgain"); }, 600)) << "the lose screen comes";
}

void GoToTheMenu(GameFixture& game)
{
    ASSERT_TRUE(game.Press("MainMenu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIndex() == MenuScene; }, 240));
}

// Runs frames until the condition holds, letting the services' worker finish what it was asked
// before each frame (a menu frame takes far less time than opening the database).
bool StepUntilServed(GameFixture& game, const std::function<bool()>& condition)
{
    return game.StepUntil(
        [&] {
            if (auto* services = game.Runtime().GetService<Engine::GameServices>())
                services->WaitForIdle();
            return condition();
        },
        600);
}

// Waits until the start screen has shown the buttons the services bring.
bool WaitForTheServicesButtons(GameFixture& game)
{
    game.Step(1); // the start screen decides what it shows when it starts
    const bool shown =
        StepUntilServed(game, [&] { return Clickable(game, "LeaderboardsButton") && Clickable(game, "HistoryButton"); });
    game.Step(1); // laid out where a player sees them
    return shown;
}

TEST(RecordsViews, TheServicesButtonsShowOnTheDesktopOnceTheServicesAreUp)
{
    GameFixture game;
    ASSERT_TRUE(WaitForTheServicesButtons(game));
    EXPECT_TRUE(Clickable(game, "AchievementsButton"));
    EXPECT_EQ(game.Runtime().GetService<Engine::GameServices>()->CoreState(), Engine::ServicesCoreState::Initialized);
}

// A banked score shows on the leaderboards with its date, the achievements list all five,
// and the back key closes the view without asking to quit.
TEST(RecordsViews, ABankedScoreShowsWithItsDateAndTheBackKeyClosesTheView)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    // The kill systems report the kills of all runs on every kill; 123 of them, at once.
    for (GooglePlayServicesAchievement* achievement :
         std::initializer_list<GooglePlayServicesAchievement*> {game.Find<Kill100EnemiesAchievement>(),
                                                                game.Find<Kill1000EnemiesAchievement>()})
        achievement->SendScore(123.0);
    LoseARun(game, {40, 123, 75.0f});
    GoToTheMenu(game);
    ASSERT_TRUE(WaitForTheServicesButtons(game));
    ASSERT_TRUE(game.Press("LeaderboardsButton"));
    auto& view = *game.Find<ServicesViewScreen>();
    ASSERT_TRUE(StepUntilServed(game, [&] { return view.Lines().size() == 8u && view.Lines()[3][1] != "..."; }));
    const auto boards = view.Lines();
    EXPECT_EQ(boards[3][0], Zelvorin::Localization::Localize("board_session_kills"));
    EXPECT_EQ(boards[3][1], "123");
    const std::int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string today = LocalDateTime(nowMs).substr(0, 10);
    EXPECT_EQ(boards[3][2].substr(0, 10), today) << "the date it was banked";
    EXPECT_EQ(boards[4][1], "1:15") << "the run's length";
    EXPECT_TRUE(game.Shows("123"));

    game.Input().Tap(Engine::Key::Escape);
    game.Step(40);
    EXPECT_EQ(view.ShownView(), Engine::ServicesView::None);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(Clickable(game, "QuitNowButton")) << "the key closed the view, nothing more";

    ASSERT_TRUE(game.Press("AchievementsButton"));
    ASSERT_TRUE(StepUntilServed(game, [&] { return view.Lines().size() == 5u && view.Lines()[0][1] != "..."; }));
    EXPECT_EQ(view.Lines()[0][1], "100%") << "123 kills unlock the first";
    EXPECT_EQ(view.Lines()[0][2].substr(0, 10), today);
    EXPECT_EQ(view.Lines()[1][1], "12%") << "on the way to 1,000: the profile's kills";
    EXPECT_EQ(view.Lines()[1][2], "-");
}

TEST(RecordsViews, AFinishedRunAppearsInTheHistoryWithItsFigures)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    LoseARun(game, {250, 31, 3725.0f});
    GoToTheMenu(game);
    ASSERT_TRUE(WaitForTheServicesButtons(game));
    ASSERT_TRUE(game.Press("HistoryButton"));
    auto& history = *game.Find<HistoryWindow>();
    ASSERT_TRUE(StepUntilServed(game, [&] { return history.List().Rows().size() == 1u; }));
    const auto& cells = history.List().Rows().front().Cells;
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1], "1:02:05");
    EXPECT_EQ(cells[2], "1") << "the level";
    EXPECT_EQ(cells[3], "31");
    EXPECT_EQ(cells[4], Zelvorin::Localization::Localize("weapon_smg_title")) << "the start weapon, still in hand";
    EXPECT_EQ(cells[5], "250$");
    EXPECT_TRUE(history.List().Message().empty());
    EXPECT_TRUE(game.Shows("1:02:05"));
    ASSERT_TRUE(game.Press("CloseButton"));
    game.Step(40);
    EXPECT_FALSE(history.IsVisible());
}

// The history keeps the newest 50: with 50 runs already kept, one more played through the game
// pushes the oldest out and comes first.
TEST(RecordsViews, FiftyOneRunsKeepTheNewestFifty)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    auto& services = *game.Runtime().GetService<Engine::GameServices>();
    for (int kills = 1; kills <= 50; ++kills)
        services.RecordRun({0, 10.0, 2, kills, "weapon_smg_title", kills});
    services.WaitForIdle();
    LoseARun(game, {7, 999, 30.0f});
    GoToTheMenu(game);
    ASSERT_TRUE(WaitForTheServicesButtons(game));
    ASSERT_TRUE(game.Press("HistoryButton"));
    auto& history = *game.Find<HistoryWindow>();
    ASSERT_TRUE(StepUntilServed(game, [&] { return !history.List().Rows().empty(); }));
    const auto& rows = history.List().Rows();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().Cells[3], "999");
    EXPECT_EQ(rows.back().Cells[3], "2") << "the oldest, 1 kill, went";
}

TEST(RecordsViews, AnEmptyHistorySaysSo)
{
    GameFixture game;
    ASSERT_TRUE(WaitForTheServicesButtons(game));
    ASSERT_TRUE(game.Press("HistoryButton"));
    auto& history = *game.Find<HistoryWindow>();
    ASSERT_TRUE(StepUntilServed(game, [&] { return history.List().Message() != "..."; }));
    EXPECT_TRUE(history.List().Rows().empty());
    EXPECT_EQ(history.List().Message(), Zelvorin::Localization::Localize("history_empty"));
    EXPECT_TRUE(game.Shows(Zelvorin::Localization::Localize("history_empty")));
}

} // namespace
} // namespace VostremarTest
