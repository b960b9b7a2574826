// Faults a player met in the shipped game, each played through the game the binary builds:
// a run that could never end, progress lost to a killed game, a shop that showed stale prices
// and refused purchases in silence.
#include "support/GameFixture.h"

#include "support/ScratchFolder.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

// An integer of the profile as it is on disk now (nullopt when the key or the file is missing).
std::optional<int> StoredInt(const std::filesystem::path& folder, const std::string& key)
{
    std::ifstream file(folder / "profile.prefs");
    std::string line;
    const std::string prefix = "int " + key + " = ";
    while (std::getline(file, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoi(line.substr(prefix.size()));
    return std::nullopt;
}

bool Clickable(const GameFixture& game, const char* button) { return game.FindButton(button) != nullptr; }

// Kills the player and waits for the one-more-attempt offer.
void DieAndWaitForTheOffer(GameFixture& game)
{
    game.Step(10);
    game.OfPlayer<Health>().Current = 0.0f;
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "Exit"); }, 900)) << "the offer comes up";
}

TEST(SessionFaults, PausingOverTheOneMoreAttemptOfferReturnsToItAndTheRunReachesItsLoseScreen)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    DieAndWaitForTheOffer(game);

    game.Input().Tap(Engine::Key::Escape);
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "Resume") && !Clickable(game, "Exit"); }, 240))
        << "the back key pauses, and the offer makes way for the pause screen";
    ASSERT_TRUE(game.Press("Resume"));
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "Exit"); }, 240)) << "resuming returns to the offer";

    ASSERT_TRUE(game.Press("Exit"));
    EXPECT_TRUE(game.StepUntil([&] { return Clickable(game, "PlayAgain"); }, 600)) << "the lose screen comes";
    EXPECT_EQ(game.Find<GameSession>()->State, GameSessionState::LoseScreen);
}

TEST(SessionFaults, FinishingTheRunFromAPauseOverTheOfferShowsTheLoseScreen)
{
    GameStart start;
    start.Scene = GameScene;
    GameFixture game(start);
    DieAndWaitForTheOffer(game);
    game.Input().Tap(Engine::Key::Escape);
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "Finish") && !Clickable(game, "Exit"); }, 240));
    ASSERT_TRUE(game.Press("Finish"));
    EXPECT_TRUE(game.StepUntil([&] { return Clickable(game, "PlayAgain"); }, 600));
}

// The run is banked in a child process that is then killed outright: only what reached the disk
// before the kill counts, as when a phone's system ends the game on the lose screen.
TEST(SessionFaults, MoneyBankedAtTheLoseScreenSurvivesTheGameBeingKilled)
{
    const VostremarTest::ScratchFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        GameStart start;
        start.Scene = GameScene;
        start.DataDir = folder.Path();
        GameFixture game(start);
        game.Step(10);
        game.Find<GameSession>()->CollectedMoney = 321;
        game.Find<GameSession>()->Kills = 17;
        game.OfPlayer<Health>().Current = 0.0f;
        if (game.StepUntil([&] { return Clickable(game, "Exit"); }, 900) && game.Press("Exit") &&
            game.StepUntil([&] { return Clickable(game, "PlayAgain"); }, 600))
            (void)!::write(ready[1], "banked\n", 7);
        for (;;)
            ::pause(); // killed here, the scene still up
    }
    ::close(ready[1]);
    pollfd wait {ready[0], POLLIN, 0};
    const bool banked = ::poll(&wait, 1, 180'000) == 1;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ASSERT_TRUE(banked) << "the child reached the lose screen";
    EXPECT_EQ(StoredInt(folder.Path(), "Money"), 321);
    EXPECT_EQ(StoredInt(folder.Path(), "TotalKills"), 17);
}

// The price label beside a buy button, on a list card or on the detail card.
const Engine::Text* PriceBeside(const Engine::Button& buy)
{
    const Engine::Widget* card = buy.Parent();
    return card ? dynamic_cast<const Engine::Text*>(card->FindChild("Price")) : nullptr;
}

TEST(SessionFaults, ShopPurchasesAndTheirPricesReachThePlayerAndTheDiskAtOnce)
{
    const VostremarTest::ScratchFolder folder;
    // A profile with money enough for one purchase, in English.
    std::ofstream(folder / "profile.prefs") << "# Vostremar preferences. Keys are percent-encoded.\n"
                                               "vostremar-preferences 1\nint Money = 150\nint Language = 1\n";
    GameStart start;
    start.Scene = ShopScene;
    start.DataDir = folder.Path();
    GameFixture game(start);
    game.Step(5);
    std::vector<Engine::Button*> buys;
    for (Engine::Button* button : game.ClickableButtons())
        if (button->Name == "BuyButton")
            buys.push_back(button);
    ASSERT_GE(buys.size(), 3u) << "the list cards and the detail card";
    const Engine::Text* detailPrice = PriceBeside(*buys.back()); // the detail card is built after the list
    ASSERT_NE(detailPrice, nullptr);
    ASSERT_EQ(detailPrice->Value, PriceBeside(*buys.front())->Value) << "the detail card shows the first upgrade";

    // Buy the detail card's upgrade on its list card.
    ASSERT_TRUE(game.Press(*buys.front()));
    game.Step(2);
    EXPECT_EQ(StoredInt(folder.Path(), "TotalModifierUpgradesCount"), 1) << "the purchase is on disk before the shop is left";
    EXPECT_EQ(StoredInt(folder.Path(), "HealthUpgrade"), 1);
    EXPECT_EQ(detailPrice->Value, PriceBeside(*buys.front())->Value) << "the detail card shows what a press would charge now";

    // What is left is too little for any upgrade: the buy buttons look unavailable and say why.
    const int money = StoredInt(folder.Path(), "Money").value_or(-1);
    for (Engine::Button* buy : buys)
        EXPECT_EQ(buy->CurrentTint().a, buy->DisabledTint.a) << "an unaffordable buy button looks unavailable";
    const int price = std::stoi(PriceBeside(*buys[1])->Value);
    ASSERT_TRUE(game.Press(*buys[1]));
    EXPECT_TRUE(game.Shows("Not enough money: " + std::to_string(price - money) + "$ more needed"))
        << "a refused purchase says why";
    EXPECT_EQ(StoredInt(folder.Path(), "Money"), money) << "a refused purchase takes nothing";
}

TEST(SessionFaults, TheStartWeaponAndEverySettingAreOnDiskAsSoonAsTheyChange)
{
    const VostremarTest::ScratchFolder folder;
    GameStart start;
    start.DataDir = folder.Path();
    GameFixture game(start);
    game.Step(2);
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_TRUE(StoredInt(folder.Path(), "StartWeaponId").value_or(-1) >= 0) << "the weapon offered is the chosen one";
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "BackButton"); }, 120));
    ASSERT_TRUE(game.Press("BackButton"));
    game.Step(40);

    ASSERT_TRUE(game.Press("SettingsButton"));
    game.Step(40);
    for (const char* toggleName : {"MusicToggle", "SoundsToggle", "ShadowsToggle"}) {
        SCOPED_TRACE(toggleName);
        const std::string key = std::string(toggleName).substr(0, std::string(toggleName).size() - 6) + "Enabled";
        ASSERT_EQ(StoredInt(folder.Path(), key).value_or(1), 1);
        Engine::Toggle* toggle = nullptr;
        for (const auto& canvas : game.Ui().Canvases()) {
            std::vector<Engine::Toggle*> all;
            canvas->Root().CollectInChildren(all);
            for (Engine::Toggle* candidate : all)
                if (candidate->Name == toggleName)
                    toggle = candidate;
        }
        ASSERT_NE(toggle, nullptr);
        toggle->SetIsOn(false);
        game.Step(2);
        EXPECT_EQ(StoredInt(folder.Path(), key), 0) << "the switch is saved while the window is still open";
    }
}

} // namespace
} // namespace VostremarTest
