/*
 * Follows the start-up component from scene load to tear-down: it builds its system lists when it
 * starts, runs them each frame, and takes the entity world with it when it goes. Most tests load
 * the real game scene from the shipped content, while the last one creates the component from
 * another component's update to reach the steps before its start. The world is reached through
 * static EcsWorlds calls, so it is shared state that outlives a local variable. Checks therefore
 * depend on how many frames have been stepped since a load, birth or destroy.
 */
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/assembly/EcsStartup.h"
#include "game/assembly/GameScenes.h"
#include "game/core/PlayerComponents.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Names = std::vector<std::string>;

// Looks the component up in the current scene, so a pointer obtained here must not be kept across
// a scene change.
EcsStartup* FindStartup(Engine::Runtime& runtime) { return runtime.GetScene().FindFirst<EcsStartup>(); }

// The schedule of the per-frame and the late list, in order.
const Names UpdateSchedule = {
    "SyncFromSceneTransformSystem", "PlayerInputSystem", "PlayerControlSystem", "PlayerShootSystem", "MagnetSystem",
    "ShieldSystem", "CollectSystem", "PlayerDeathSystem", "UpdatePlayerCharacteristicsSystem", "LevelUpSystem",
    "RotatableSystem", "ShootSystem", "UpdateExplosionSystem", "ProjectileSystem", "UpdateGameSessionTimeSystem",
    "UpdateGameSessionStateSystem", "UpdateTimeScaleSystem", "OneMoreAttemptSystem", "OnLoseSystem",
    "EnemySpawnSystem", "UpdateEnemyHealthSystem", "UpdateSpiderSystem", "UpdateSnorkSystem", "UpdateZombieSystem",
    "LevelSpawnSystem", "HitFeedbackSystem", "UpdateTargetPositionSystem", "FollowSystem", "DamagedSystem", "DeathSystem",
    "DeathVisualSystem", "UpdateLifeTimeSystem", "SyncToSceneTransformSystem"};
// Names are compared element by element, so a missing, extra or moved system fails the test. The
// length also serves as the expected number of timings in the measuring test, so a new system has
// to be added here in its exact place.
const Names LateSchedule = {
    "SyncFromSceneTransformSystem", "PlayerCameraSystem", "UpdatePlayerUISystem", "OffscreenMarkersSystem",
    "ControlsHintSystem", "UpdateExperienceSystem",
    "DrawProjectilesSystem", "DrawMagnetSystem", "DrawDynamiteSystem", "DrawClockSystem", "DrawMoneySystem",
    "DrawShadowsSystem", "DrawMedKitsSystem", "DrawWeaponItemsSystem", "DrawAuraSystem", "DrawExperienceItemsSystem",
    "DrawHitEffectsSystem", "DrawPlayerSilhouetteSystem", "SyncToSceneTransformSystem"};

TEST(EcsStartup, ListsHoldEverySystemInTheScheduleOrder)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    EcsStartup* startup = FindStartup(runtime);
    ASSERT_NE(startup, nullptr);
    EXPECT_EQ(startup->UpdateSystems(), nullptr) << "nothing is built before the scene starts";
    runtime.Frame(VostremarTest::FrameSeconds);
    ASSERT_NE(startup->UpdateSystems(), nullptr);
    EXPECT_EQ(startup->UpdateSystems()->Names(), UpdateSchedule);
    EXPECT_EQ(startup->LateSystems()->Names(), LateSchedule);
    EXPECT_TRUE(startup->FixedSystems()->Names().empty());
}

TEST(EcsStartup, LeavingTheSceneDestroysTheWorldAndAReloadStartsEmpty)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    const auto settle = [&runtime] {
        for (int frame = 0; frame < 5; ++frame) // the start weapon is mounted and set up by then
            runtime.Frame(VostremarTest::FrameSeconds);
    };
    settle();
    // The baseline is counted only after settling, because entities made while the start weapon is
    // set up would otherwise look like leftovers in the comparison after the reload.
    const std::size_t ownEntities = EcsWorlds::Game().EntityCount();
    Engine::SceneObject& thing = runtime.GetScene().CreateObject("thing");
    thing.AddComponent<InjectEntity>();
    runtime.GetScene().Birth(thing);
    EXPECT_EQ(EcsWorlds::Game().EntityCount(), ownEntities + 1);
    // This is a copy of the handle, taken while the object still lives, since the object goes away
    // with its scene. It is tried against the new world at the end.
    const auto packed = thing.GetComponent<InjectEntity>()->Entity;

    runtime.LoadScene(MenuScene);
    runtime.Frame(VostremarTest::FrameSeconds);
    // The world goes with the game scene. The menu's preview weapons bind to a world of their
    // own, which holds nothing of the run.
    if (EcsWorlds::Exists()) {
        EXPECT_EQ(EcsWorlds::Game().GetPool<Player>().Count(), 0u) << "the run's player went with its scene";
        EXPECT_LT(EcsWorlds::Game().EntityCount(), ownEntities);
    }

    runtime.LoadScene(GameScene);
    runtime.Frame(VostremarTest::FrameSeconds);
    // Six frames follow this load against five after the first one, so the equality below also
    // relies on the entity count holding steady once the run has settled.
    settle();
    EXPECT_EQ(EcsWorlds::Game().EntityCount(), ownEntities) << "only the new run's own entities";
    Engine::Ecs::Entity stale = Engine::Ecs::NullEntity;
    EXPECT_FALSE(EcsWorlds::Game().Unpack(packed, stale)) << "handles of the old world are dead";
    // Another test here expects no world to exist before its own start-up, so none may be left
    // behind.
    EcsWorlds::Destroy();
}

// Stress runs read where each list's time goes: one figure per system, in list order, that
// together fit inside the list's own figure, and frame parts that fit inside the whole frame.
TEST(EcsStartup, MeasuredListsAreTimedSystemBySystem)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    runtime.Frame(VostremarTest::FrameSeconds);
    EcsStartup* startup = FindStartup(runtime);
    ASSERT_NE(startup, nullptr);
    struct List {
        const char* Name;
        // Member function pointers let the same checks run over both lists, with the startup
        // object supplied at the call.
        std::span<const double> (EcsStartup::*PerSystem)() const;
        double (EcsStartup::*Whole)() const;
        std::size_t Systems;
    };
    const List lists[] = {
        {"update", &EcsStartup::LastUpdateSystemSeconds, &EcsStartup::LastUpdateListSeconds, UpdateSchedule.size()},
        {"late", &EcsStartup::LastLateSystemSeconds, &EcsStartup::LastLateListSeconds, LateSchedule.size()},
    };
    for (const List& list : lists) {
        // The timing spans have their full length even before measuring is switched on; only their
        // values are zero.
        EXPECT_EQ((startup->*list.PerSystem)().size(), list.Systems) << list.Name;
        for (double seconds : (startup->*list.PerSystem)())
            EXPECT_EQ(seconds, 0.0) << list.Name << ": nothing is timed until asked";
    }

    // List timings and frame timings have separate switches, and the comparisons below need both.
    startup->MeasureLists = true;
    runtime.SetMeasureFrames(true);
    for (int frame = 0; frame < 3; ++frame)
        runtime.Frame(VostremarTest::FrameSeconds);
    // The parts are differences of one clock's readings, summed in floating point.
    constexpr double Rounding = 1e-9;
    for (const List& list : lists) {
        double sum = 0.0;
        for (double seconds : (startup->*list.PerSystem)()) {
            // A single system may be too quick for the clock and read zero, so only the sum over
            // the list has to be positive.
            EXPECT_GE(seconds, 0.0) << list.Name;
            sum += seconds;
        }
        EXPECT_GT(sum, 0.0) << list.Name;
        EXPECT_LE(sum, (startup->*list.Whole)() + Rounding) << list.Name;
    }
    const Engine::FrameTimings& t = runtime.LastFrameTimings();
    EXPECT_LE(startup->LastUpdateListSeconds(), t.Update + Rounding);
    EXPECT_LE(startup->LastLateListSeconds(), t.Late + Rounding);
    // The parts need not add up to the total, since a frame may spend time between them; they just
    // must not exceed it.
    EXPECT_LE(t.Starts + t.Physics + t.Update + t.Late + t.Draw + t.Finish, t.Total + Rounding);
    EXPECT_GT(t.Total, 0.0);
}

// Adds a start-up object from its own per-frame step, so the new object's first frame steps
// come before its start.
class StartupMaker final : public Engine::Component {
public:
    // Null until the first Update, which makes it both the test's access to the new object and the
    // guard against creating a second one.
    Engine::SceneObject* Made = nullptr;

protected:
    void Update() override
    {
        if (Made)
            return;
        Made = &GetScene().CreateObject("late start-up");
        Made->AddComponent<EcsStartup>();
    }
};

TEST(EcsStartup, FrameStepsBeforeStartAndAfterTearDownDoNothing)
{
    Engine::Runtime runtime;
    Engine::SceneObject& maker = runtime.GetScene().CreateObject("maker");
    auto& made = maker.AddComponent<StartupMaker>();
    runtime.GetScene().Birth(maker);
    runtime.Frame(VostremarTest::FrameSeconds);
    ASSERT_NE(made.Made, nullptr);
    EXPECT_FALSE(EcsWorlds::Exists()) << "steps before the start build and run nothing";

    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_TRUE(EcsWorlds::Exists()) << "the start builds the lists on the world";
    EcsStartup* startup = made.Made->GetComponent<EcsStartup>();
    ASSERT_NE(startup, nullptr);
    EXPECT_NE(startup->UpdateSystems(), nullptr);

    // The frame after this call is part of the sequence: the world is checked only once that frame
    // has run, and a further frame then shows that nothing brings it back.
    runtime.GetScene().Destroy(*made.Made);
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_FALSE(EcsWorlds::Exists()) << "tear-down takes the world with it";
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_FALSE(EcsWorlds::Exists()) << "nothing runs after the tear-down";
}

} // namespace
