// The aim assist: its rule, and the setting in the game as the binary assembles it.
#include "game/player/AimAssist.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/PlayerComponents.h"
#include "game/player/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// Offset seen from the character: x is world X, y is world Z, and positive angles turn towards +X.
// At(90, 2) is (2, 0).
glm::vec2 At(float degrees, float distance)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::sin(radians) * distance, std::cos(radians) * distance}; // 0 degrees is +Z
}

TEST(AimAssist, TheNearestEnemyInsideTheConeTakesTheAimAtItsLength)
{
    struct Case {
        const char* Name;
        glm::vec2 Aim;
        std::vector<glm::vec2> Enemies;
        std::optional<glm::vec2> Snapped;
    };
    // A snapped aim takes the enemy's direction and keeps the stick's length: an aim of 0.5 with
    // an enemy at 10 degrees and distance 8 becomes At(10, 0.5). The cone ends somewhere between
    // 10 and 13 degrees.
    const Case cases[] = {
        {"no enemy", {0.0f, 1.0f}, {}, std::nullopt},
        {"one inside the cone", {0.0f, 0.5f}, {At(10.0f, 8.0f)}, At(10.0f, 0.5f)},
        {"just outside the cone", {0.0f, 1.0f}, {At(13.0f, 8.0f)}, std::nullopt},
        {"the nearer of two inside wins", {0.0f, 1.0f}, {At(-8.0f, 15.0f), At(6.0f, 9.0f)}, At(6.0f, 1.0f)},
        {"a nearer one outside the cone is ignored", {0.0f, 1.0f}, {At(40.0f, 2.0f), At(-5.0f, 12.0f)}, At(-5.0f, 1.0f)},
        {"beyond reach", {0.0f, 1.0f}, {At(0.0f, AimAssist::Reach + 1.0f)}, std::nullopt},
        {"behind the character", {0.0f, 1.0f}, {At(180.0f, 3.0f)}, std::nullopt},
        {"an aim at rest snaps to nothing", {0.0f, 0.005f}, {At(0.0f, 5.0f)}, std::nullopt},
        {"an enemy on the character is ignored", {1.0f, 0.0f}, {glm::vec2(0.0f)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AimAssist assist(c.Aim);
        // Order must not matter. In the row with two enemies inside, the farther one at 15 comes
        // first and has to be replaced by the one at 9.
        for (const glm::vec2& enemy : c.Enemies)
            assist.Consider(enemy);
        const auto snapped = assist.Snapped();
        // Asserted so that c.Snapped can be read below whenever snapped holds a value.
        ASSERT_EQ(snapped.has_value(), c.Snapped.has_value());
        if (snapped) {
            EXPECT_NEAR(snapped->x, c.Snapped->x, 1e-4f);
            EXPECT_NEAR(snapped->y, c.Snapped->y, 1e-4f);
        }
    }
}

TEST(AimAssist, WithTheSettingOnTheSticksAimSnapsToAnEnemyNearItAndOffItDoesNot)
{
    for (const bool assist : {false, true}) {
        SCOPED_TRACE(assist);
        GameFixture game(GameStart {.Scene = 1, .Mobile = true});
        game.Find<GameData>()->Gameplay.AimAssist = assist;
        game.Step(5);
        const glm::vec3 me = game.Find<PlayerController>()->GetTransform().Position();
        auto& world = GameFixture::World();
        const Engine::Ecs::Entity enemy = world.NewEntity();
        // Normalised this is about (0.139, 0.990), against (0, 1) without the assist. The y values
        // differ by just 0.01, inside the tolerance of 0.02, so the x check is the one that tells
        // the two apart.
        const glm::vec2 offset = At(8.0f, 10.0f);
        world.GetPool<Zelvorin::EcsTransform>().Replace(enemy, {me + glm::vec3(offset.x, 0.0f, offset.y), glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
        world.GetPool<Enemy>().Replace(enemy, {});
        // The stick points straight along +Z, 8 degrees away from the enemy, at full length.
        game.Input().SetStick(Engine::Joystick::Right, {0.0f, 1.0f});
        game.Step(2);
        const glm::vec2 aim = game.OfPlayer<PlayerInput>().Direction;
        const glm::vec2 expected = assist ? glm::normalize(offset) : glm::vec2(0.0f, 1.0f);
        EXPECT_NEAR(aim.x, expected.x, 0.02f);
        EXPECT_NEAR(aim.y, expected.y, 0.02f);
        EXPECT_TRUE(game.OfPlayer<PlayerInput>().Fire) << "snapping keeps the trigger";
    }
}

} // namespace
