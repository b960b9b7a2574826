/*
 * Follows the ECS world through the life of the game scene: the scene's startup component builds
 * its system lists on the first frame, entities join the shared world, and leaving for the menu
 * destroys it. The tests load the registered game scenes, run frames, and query the lists and
 * EcsWorlds in between.
 */
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/EcsStartup.h"
#include "game/core/GameScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Names = std::vector<std::string>;

EcsStartup* FindStartup(Engine::Runtime& runtime) { return runtime.GetScene().FindFirst<EcsStartup>(); }

TEST(EcsStartup, ListsHoldEverySystemInTheScheduleOrder)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    EcsStartup* startup = FindStartup(runtime);
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(startup->UpdateSystems(), nullptr) << "nothing is built before the scene starts";
    runtime.Frame(1.0 / 60.0);
    ASSERT_NE(startup->UpdateSystems(), nullptr);
    // Whole lists are compared, so adding, dropping or moving a system has to be matched here.
    EXPECT_EQ(startup->UpdateSystems()->Names(),
              (Names {"SyncFromSceneTransformSystem", "UpdateGameSessionTimeSystem", "UpdateGameSessionStateSystem",
                      "UpdateTimeScaleSystem", "OneMoreAttemptSystem", "OnLoseSystem", "SyncToSceneTransformSystem"}));
    EXPECT_EQ(startup->LateSystems()->Names(), (Names {"SyncFromSceneTransformSystem", "SyncToSceneTransformSystem"}));
    EXPECT_TRUE(startup->FixedSystems()->Names().empty());
}

TEST(EcsStartup, LeavingTheSceneDestroysTheWorldAndAReloadStartsEmpty)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    Engine::SceneObject& thing = runtime.GetScene().CreateObject("thing");
    thing.AddComponent<InjectEntity>();
    runtime.GetScene().Birth(thing);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(EcsWorlds::Game().EntityCount(), 1u);
    // This handle is copied while its world exists, to be tried on the next world after the
    // reload.
    const auto packed = thing.GetComponent<InjectEntity>()->Entity;

    runtime.LoadScene(MenuScene);
    runtime.Frame(1.0 / 60.0);
    EXPECT_FALSE(EcsWorlds::Exists()) << "the world goes with the game scene";

    runtime.LoadScene(GameScene);
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(EcsWorlds::Game().EntityCount(), 0u);
    Engine::Ecs::Entity stale = Engine::Ecs::NullEntity;
    EXPECT_FALSE(EcsWorlds::Game().Unpack(packed, stale)) << "handles of the old world are dead";
    // EcsWorlds is reached through static calls, not through the runtime, so the test clears it at
    // its end.
    EcsWorlds::Destroy();
}

} // namespace
