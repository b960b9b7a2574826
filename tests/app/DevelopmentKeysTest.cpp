// The development keys of a --dev run, in the game scene as the binary builds it; a normal run
// ignores the same keys.
#include "support/GameFixture.h"

#include "game/core/CameraShaker.h"
#include "game/core/GameSession.h"
#include "game/core/GameSpeed.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"

#include <gtest/gtest.h>

#include <functional>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

struct KeyCase {
    Engine::Key Key;
    const char* What;
    // Whether the key's effect shows in the run, looked at `Frames` frames after the key.
    std::function<bool(GameFixture&)> Acted;
    int Frames = 20;
};

GameSession& Session(GameFixture& game) { return *game.Find<GameSession>(); }

// In an order where no key hides the next one's effect (E's level-up stops the run last).
const KeyCase Cases[] = {
    {Engine::Key::L, "L takes the player to a tenth of its health",
     [](GameFixture& game) {
         const Health& health = game.OfPlayer<Health>();
         return std::abs(health.Current - health.Max * 0.1f) < 1e-3f;
     }},
    {Engine::Key::X, "X sets off an explosion at the player, which shakes the camera",
     [](GameFixture& game) { return game.Find<CameraShaker>()->TargetStrength() > 0.0f; }, 2},
    {Engine::Key::Q, "Q adds one to the time scale",
     [](GameFixture& game) {
         return std::abs(game.Runtime().GetTime().TimeScale() - (game.Find<GameSpeed>()->NormalTimeScale + 1.0f)) < 1e-4f;
     }},
    {Engine::Key::M, "M drops a 500 coin the player takes",
     [](GameFixture& game) { return Session(game).CollectedMoney >= 500; }},
    {Engine::Key::G, "G turns on a health pick-up on the player every frame",
     [](GameFixture& game) { return Session(game).CollectedMedKits >= 10; }},
    {Engine::Key::E, "E drops a 5000 experience gem the player takes",
     [](GameFixture& game) { return Session(game).CollectedExperience >= 5000.0f; }},
};

TEST(DevelopmentKeys, EachKeyActsInADevelopmentRunAndNotInANormalOne)
{
    for (const bool development : {true, false}) {
        GameStart start;
        start.Scene = GameScene;
        start.Dev = development;
        GameFixture game(start);
        game.Step(30);
        for (const KeyCase& key : Cases) {
            SCOPED_TRACE(std::string(key.What) + (development ? " (--dev)" : " (normal run)"));
            ASSERT_FALSE(key.Acted(game)) << "the effect shows before the key";
            game.Input().Tap(key.Key);
            game.Step(key.Frames);
            EXPECT_EQ(key.Acted(game), development);
        }
    }
}

TEST(DevelopmentKeys, PressingGAgainEndsGodMode)
{
    GameStart start;
    start.Scene = GameScene;
    start.Dev = true;
    GameFixture game(start);
    game.Step(10);
    game.Input().Tap(Engine::Key::G);
    game.Step(10);
    game.Input().Tap(Engine::Key::G);
    game.Step(2);
    const int taken = Session(game).CollectedMedKits;
    EXPECT_GT(taken, 0);
    game.Step(20);
    EXPECT_EQ(Session(game).CollectedMedKits, taken);
}

} // namespace
} // namespace VostremarTest
