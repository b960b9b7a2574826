// The game as the binary builds it, played through its own screens.
#include "support/GameFixture.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/SceneIndex.h"

#include <gtest/gtest.h>

namespace VostremarTest {
namespace {

using Zelvorin::Vostremar::GameScene;

TEST(ShippedGame, ThePlayButtonLeadsThroughTheWeaponChoiceIntoARunThePlayerSteers)
{
    GameFixture game;
    game.Step(2);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("StartButton") != nullptr; }, 120));
    ASSERT_TRUE(game.Press("StartButton"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIndex() == GameScene; }, 600));
    game.Step(30);

    const glm::vec3 before = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    game.Input().Press(Engine::Key::D);
    game.StepSeconds(1.0);
    game.Input().Release(Engine::Key::D);
    game.Step();
    const glm::vec3 after = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    EXPECT_GT(after.x - before.x, 1.0f) << "D walks the player to the right";
}

} // namespace
} // namespace VostremarTest
