// The session's screens reach the player in the game scene as the binary builds it: the
// one-more-attempt offer revives the character, the pause screen's finish ends the run.
#include "support/GameFixture.h"

#include "game/core/CombatComponents.h"
#include "game/core/GameSession.h"
#include "game/core/RequestComponents.h"
#include "game/core/SceneIndex.h"
#include "game/session/LoseScreen.h"
#include "game/session/OneMoreAttemptScreen.h"
#include "game/session/PauseScreen.h"

#include <gtest/gtest.h>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

TEST(SessionScreens, AWatchedAdvertisementRevivesThePlayerAndTheRunGoesOn)
{
    GameFixture game {GameStart {.Scene = GameScene, .Ads = "reward"}};
    game.Step(5);
    // Health is emptied directly instead of through damage, leaving the game's own systems to
    // notice the death and bring up the offer.
    game.OfPlayer<Health>().Current = 0.0f;
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("Continue") != nullptr; }, 600)) << "the offer comes up";
    ASSERT_TRUE(game.Press("Continue"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Find<GameSession>()->State == GameSessionState::Playing; }, 1200));
    // Two more frames let the revival finish after the state has changed, so that the Dead mark,
    // the health and the pending request can be checked together.
    game.Step(2);

    EXPECT_FALSE(GameFixture::World().GetPool<Dead>().Has(*game.Player())) << "the player lives again";
    EXPECT_FLOAT_EQ(game.OfPlayer<Health>().Current, game.OfPlayer<Health>().Max);
    EXPECT_EQ(game.Count<ReviveRequest>(), 0u);
    // A revival that left some cause of death behind would lose the run again shortly afterwards,
    // so the state is read once more after three seconds.
    game.StepSeconds(3.0);
    EXPECT_EQ(game.Find<GameSession>()->State, GameSessionState::Playing) << "the revived run stays in play";
    EXPECT_FALSE(game.Find<LoseScreen>()->IsShown);
}

TEST(SessionScreens, FinishingFromThePauseScreenKillsThePlayerAndShowsTheLoseScreen)
{
    GameFixture game {GameStart {.Scene = GameScene}};
    game.Step(5);
    game.Find<PauseScreen>()->Show();
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("Finish") != nullptr; }, 120));
    ASSERT_TRUE(game.Press("Finish"));
    // The limit of five frames is itself part of the check: an offer shown in between would hold
    // the lose screen back.
    ASSERT_TRUE(game.StepUntil([&] { return game.Find<LoseScreen>()->IsShown; }, 5)) << "the lose screen follows at once";

    EXPECT_TRUE(GameFixture::World().GetPool<Dead>().Has(*game.Player()));
    EXPECT_LE(game.OfPlayer<Health>().Current, 0.0f);
    // The flag is already set although no offer was shown, so the finish uses up the extra
    // attempt.
    EXPECT_TRUE(game.Find<GameSession>()->OneMoreAttempt) << "no offer after a finish";
    EXPECT_FALSE(game.Find<OneMoreAttemptScreen>()->IsShown);
    // A request still in the world would mean that the death had not been fully carried out.
    EXPECT_EQ(game.Count<InstantDeathRequest>(), 0u);
}

} // namespace
} // namespace VostremarTest
