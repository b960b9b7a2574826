#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/EcsStartup.h"
#include "game/assembly/GameScenes.h"
#include "game/core/PlayerComponents.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

// The entities the world holds a few frames into a run (the start weapon is mounted by then).
std::size_t SettledRunEntities(VostremarTest::GameFixture& game)
{
    game.Step(5);
    EXPECT_EQ(game.SceneIndex(), GameScene);
    EXPECT_EQ(game.Count<Player>(), 1u);
    return EcsWorlds::Game().EntityCount();
}

// The menu's preview weapons take entities in the one game world. Going from the menu into a
// run and back, again and again, leaves each run with only its own entities, as many as a run
// started straight from the command line has, and the menu runs none of the game's systems.
TEST(MenuRunCycles, EveryRunStartsWithOnlyItsOwnEntitiesAndOneScheduleRunning)
{
    std::size_t straight = 0;
    {
        VostremarTest::GameFixture direct({.Scene = GameScene});
        straight = SettledRunEntities(direct);
    }
    ASSERT_GT(straight, 0u);

    VostremarTest::GameFixture game({.Scene = MenuScene});
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        game.Step(5);
        ASSERT_EQ(game.SceneIndex(), MenuScene);
        EXPECT_EQ(game.Find<EcsStartup>(), nullptr) << "the menu runs no game systems";

        game.Runtime().LoadScene(GameScene);
        game.Step();
        EXPECT_EQ(SettledRunEntities(game), straight) << "nothing of the menu or an earlier run is left";
        const EcsStartup* startup = game.Find<EcsStartup>();
        ASSERT_NE(startup, nullptr);
        EXPECT_NE(startup->UpdateSystems(), nullptr);

        game.Runtime().LoadScene(MenuScene);
        game.Step();
    }
}

} // namespace
