// The stress scenario in the game as the binary builds it, and the stress run's figures as the
// binary prints them.
#include "app/StressScenario.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"

#include "engine/scene/Rigidbody.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/ItemComponents.h"
#include "game/core/WeaponComponents.h"
#include "game/enemies/EnemyCatalogue.h"
#include "support/GameFixture.h"
#include "support/RunningGame.h"
#include "support/ScratchFolder.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

int AliveEnemies()
{
    return static_cast<int>(GameFixture::World().GetFilter(Engine::Ecs::Inc<Enemy> {}, Engine::Ecs::Exc<Dead> {}).Count());
}

TEST(StressScenario, KeepsItsHordeProjectilesAndGemsOnTheFieldAndTheHordeCloseIn)
{
    GameFixture game {GameStart {.Scene = 1}};
    const ::Vostremar::App::StressSettings settings {40, 30, 200};
    ::Vostremar::App::AddStressScenario(game.Runtime(), settings, game.Game().Content().Enemies);
    ASSERT_TRUE(game.StepUntil([] { return AliveEnemies() == 40; }, 600)) << "the horde fills up";
    EXPECT_GE(game.Count<ExperienceItem>(), 200u) << "the gems lie out (killed enemies drop more)";

    game.StepSeconds(10.0);
    EXPECT_GE(AliveEnemies(), 34) << "killed enemies are replaced";
    EXPECT_LE(AliveEnemies(), 40);
    const std::size_t flying = game.Count<Projectile>();
    EXPECT_GE(flying, 20u) << "spent projectiles are replaced";
    EXPECT_LE(flying, 30u + 10u) << "at most the count and the player's own shots of a moment";

    // With the shooting over, the horde (the crowd solver's) closes in on the player.
    game.Find<::Vostremar::App::StressScenario>()->Settings.Projectiles = 0;
    game.StepSeconds(12.0);
    auto& world = GameFixture::World();
    const glm::vec3 player = world.GetPool<EcsTransform>().Get(*game.Player()).Position;
    int crowdBodies = 0;
    int near = 0;
    int enemies = 0;
    for (Engine::Ecs::Entity enemy : world.GetFilter(Engine::Ecs::Inc<Enemy, EcsTransform, RigidbodyRef> {},
                                                     Engine::Ecs::Exc<Dead> {}).Each()) {
        ++enemies;
        if (const Engine::Rigidbody* body = world.GetPool<RigidbodyRef>().Get(enemy).Value.Get())
            crowdBodies += body->Crowd ? 1 : 0;
        const glm::vec3 at = world.GetPool<EcsTransform>().Get(enemy).Position;
        near += glm::length(glm::vec2(at.x - player.x, at.z - player.z)) < 6.0f ? 1 : 0;
    }
    EXPECT_EQ(crowdBodies, enemies);
    EXPECT_GE(near * 2, enemies) << near << " of " << enemies << " within 6 units";
}

// The most draw calls one frame of the stress scene needed over four seconds of it.
unsigned MostDrawCalls(int enemies)
{
    GameFixture game {GameStart {.Scene = 1}};
    ::Vostremar::App::AddStressScenario(game.Runtime(), {enemies, 100, 1000}, game.Game().Content().Enemies);
    unsigned most = 0;
    for (int frame = 0; frame < 240; ++frame) {
        game.Step();
        most = std::max(most, game.Game().Graphics().GetRenderer().LastFrame().DrawCalls);
    }
    return most;
}

TEST(StressScenario, ASmallAndALargeCrowdCostTheSameDrawCalls)
{
    // Both show every kind of thing the scene draws: enemies of every model, hits with their
    // numbers, sparks and flashes, bolts, gems, coins, shadows.
    EXPECT_EQ(MostDrawCalls(60), MostDrawCalls(1200));
}

TEST(StressScenario, TheBenchmarksHordeIsTheMixWithItsAuthoredBodies)
{
    const EnemyCatalogue& catalogue = VostremarTest::ShippedContent().Enemies;
    const auto horde = ::Vostremar::App::StressHorde(catalogue, 20, 3);
    ASSERT_EQ(horde.size(), 20u);
    for (std::size_t i = 0; i < horde.size(); ++i) {
        SCOPED_TRACE(i);
        const EnemyDefinition* enemy = catalogue.FindEnemy(std::string(::Vostremar::App::StressMix[i % 10]));
        ASSERT_NE(enemy, nullptr) << "every kind of the mix is authored";
        EXPECT_EQ(horde[i].Radius, enemy->Radius);
        EXPECT_EQ(horde[i].Mass, enemy->Mass);
        const float distance = glm::length(horde[i].Start);
        EXPECT_GE(distance, ::Vostremar::App::StressCrowdRingMin - 1e-4f);
        EXPECT_LE(distance, ::Vostremar::App::StressCrowdRingMax + 1e-4f);
        EXPECT_GT(horde[i].Speed, 0.0f) << "every body walks in";
    }
    const auto again = ::Vostremar::App::StressHorde(catalogue, 20, 3);
    EXPECT_EQ(again.front().Start, horde.front().Start) << "the same seed, the same horde";
}

TEST(StressRun, PrintsItsFiguresWithTheCrowdSolversShare)
{
    const VostremarTest::ScratchFolder data;
    const VostremarTest::GameOutcome run = VostremarTest::RunToEnd(
        {.Arguments = {"--headless", "--stress", "60", "--stress-projectiles", "25", "--stress-gems", "300", "--frames", "30",
                       "--data-dir", data.Path().string()},
         .StreamsApart = true});
    const std::string& output = run.Output;
    ASSERT_EQ(run.ExitCode, 0) << output << run.Errors;
    EXPECT_NE(output.find(R"({"enemies":60,"projectiles":25,"gems":300,"frames":30,)"), std::string::npos) << output;
    std::smatch physics;
    std::smatch crowd;
    ASSERT_TRUE(std::regex_search(output, physics, std::regex(R"("ms_physics":([0-9.]+))"))) << output;
    ASSERT_TRUE(std::regex_search(output, crowd, std::regex(R"("ms_crowd":([0-9.]+))"))) << output;
    EXPECT_GT(std::stod(crowd[1]), 0.0) << "the horde is the crowd solver's";
    EXPECT_LE(std::stod(crowd[1]), std::stod(physics[1])) << "the crowd solver is part of the physics";
    for (const char* field : {"\"ms_update_list\":", "\"allocations_per_frame\":", "\"draw_calls\":", "\"rss_bytes\":"})
        EXPECT_NE(output.find(field), std::string::npos) << field;
}

// Once the field has settled, a frame allocates nothing: the horde's respawns, its projectiles,
// the kills' drops and effects all come from pools or from storage sized once. Counted over
// every measured frame, so a single allocation fails it; the runs trace their allocations, so a
// failure shows where each one came from. A small horde with the default field, and one in a
// field of many projectiles and gems; both run at once.
TEST(StressRun, AfterItsWarmUpAFrameAllocatesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer the pools hand every object to the sanitizer's heap, to check each one";
#endif
    struct Case {
        std::vector<std::string> Field;
    };
    const std::vector<Case> cases = {
        {{"--stress", "1000"}},
        {{"--stress", "1000", "--stress-projectiles", "1000", "--stress-gems", "20000"}},
    };
    std::vector<VostremarTest::ScratchFolder> folders(cases.size());
    std::vector<std::unique_ptr<VostremarTest::RunningGame>> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> arguments = {"--headless", "--frames", "200", "--trace-allocations", "--data-dir",
                                              folders[i].Path().string()};
        arguments.insert(arguments.end(), cases[i].Field.begin(), cases[i].Field.end());
        runs.push_back(std::make_unique<VostremarTest::RunningGame>(
            VostremarTest::GameLaunch {.Arguments = arguments, .StreamsApart = true}));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string field = fmt::format("{}", fmt::join(cases[i].Field, " "));
        SCOPED_TRACE(field);
        VostremarTest::RunningGame& run = *runs[i];
        ASSERT_EQ(run.Wait(std::chrono::seconds(300)), 0) << run.Output() << run.Errors();
        const std::string& output = run.Output();
        EXPECT_NE(output.find(R"("frames":200,)"), std::string::npos) << output;
        std::smatch allocations;
        ASSERT_TRUE(std::regex_search(output, allocations, std::regex(R"("allocations":(-?[0-9]+),)"))) << output;
        const std::string& errors = run.Errors();
        const std::size_t firstTrace = errors.find("allocation of ");
        EXPECT_EQ(std::stoll(allocations[1]), 0)
            << output << (firstTrace == std::string::npos ? std::string() : errors.substr(firstTrace, 8000));
    }
}

} // namespace
