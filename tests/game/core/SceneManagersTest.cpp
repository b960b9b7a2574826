/*
 * Runs the scene's manager components inside a real Runtime and checks what they leave behind
 * after frames are stepped by hand. Objects are created, given their components and fields, and
 * then born, which is the order the components rely on. Injected objects, the Instance pointers
 * and the ECS worlds are shared by the whole process, so tests that bring up worlds destroy them
 * at the end. Layer settings and the experience curve are also checked as plain functions, without
 * a runtime. The debug keys are driven through a small rig that feeds key presses into single
 * frames.
 */
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/AltPositionConstraint.h"
#include "game/core/ApplicationFrameRate.h"
#include "game/core/DebugManager.h"
#include "game/core/ExperienceManager.h"
#include "game/core/GamePostProcessing.h"
#include "game/assembly/GameScenes.h"
#include "game/core/GameSession.h"
#include "game/audio/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/core/GameSpeed.h"
#include "game/core/ItemComponents.h"
#include "game/core/Layers.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneController.h"
#include "game/core/WeaponComponents.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

// Compares addresses without reading through the pointer, so it can also be asked about a
// component whose object has been destroyed.
bool IsInjected(Engine::Component* component)
{
    const auto& objects = EcsInjector::InjectedObjects();
    return std::find(objects.begin(), objects.end(), component) != objects.end();
}

// Adds the component before Birth, so it takes part in the object's birth. The returned reference
// belongs to the scene object and ends with it.
template <class T>
T& Spawn(Engine::Runtime& runtime, const char* name)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject(name);
    T& component = object.AddComponent<T>();
    runtime.GetScene().Birth(object);
    return component;
}

TEST(ExperienceManager, RequiredExperienceCurve)
{
    // The values follow ((level - 1) * 10 + 50) * level + 100: level 3 gives 70 * 3 + 100 = 310.
    const int expected[] = {100, 150, 220, 310, 420, 550, 700, 870, 1060, 1270, 1500};
    for (int level = 0; level <= 10; ++level)
        EXPECT_EQ(ExperienceManager::GetRequiredExperience(level), expected[level]) << "level " << level;
    EXPECT_EQ(ExperienceManager::GetRequiredExperience(-1), 50) << "(0 * 10 + 50) * -1 + 100";
    // Below level 1 the level - 1 part stops at zero, which leaves 50 * -3 + 100 = -50.
    EXPECT_EQ(ExperienceManager::GetRequiredExperience(-3), -50);
    // At this level the product is about 1e11, far beyond a 32-bit int, so the calculation has to
    // limit or widen it.
    EXPECT_GT(ExperienceManager::GetRequiredExperience(100000), 0) << "no wrap into a negative requirement";
}

TEST(GameSpeed, ASecondOneSwitchesItselfOffAndLeavesTheFirst)
{
    Engine::Runtime runtime;
    GameSpeed& first = Spawn<GameSpeed>(runtime, "Speed");
    GameSpeed& second = Spawn<GameSpeed>(runtime, "Speed copy");
    EXPECT_EQ(GameSpeed::Instance, &first);
    EXPECT_FLOAT_EQ(first.NormalTimeScale, 1.25f);
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_FALSE(second.IsEnabled());
    EXPECT_TRUE(IsInjected(&first));
    EXPECT_FALSE(IsInjected(&second));

    // The copy goes first on purpose: a teardown that cleared Instance without checking who holds
    // it would lose the first one here.
    runtime.GetScene().Destroy(second.Object());
    runtime.Frame(Frame);
    EXPECT_EQ(GameSpeed::Instance, &first) << "the copy going does not clear the first";
    runtime.GetScene().Destroy(first.Object());
    runtime.Frame(Frame);
    EXPECT_EQ(GameSpeed::Instance, nullptr);
    EXPECT_FALSE(IsInjected(&first));
}

TEST(Layers, AuthoredFileGivesDistinctLayersAndMasks)
{
    const LayerSettings& settings = VostremarTest::ShippedContent().Layers;
    // The plain names hold layer numbers and the Mask names hold bit sets; a layer number n
    // becomes the mask 1 << n.
    EXPECT_EQ(settings.EnemyMask, LayerSettings::Bit(settings.Enemy));
    EXPECT_EQ(settings.FireAreaMask, LayerSettings::Bit(settings.FireArea));
    EXPECT_EQ(settings.GroundMask, LayerSettings::Bit(settings.Ground));
    EXPECT_NE(settings.Player, settings.Enemy);

    Engine::Runtime runtime;
    Layers& layers = Spawn<Layers>(runtime, "Layers");
    layers.Apply(settings);
    // In the Layers component the field named Enemy holds the mask, not the layer number as it
    // does in LayerSettings. Mixing the two would select the wrong layers.
    EXPECT_EQ(layers.Enemy, settings.EnemyMask);
    EXPECT_TRUE(IsInjected(&layers));
}

TEST(Layers, BrokenFilesNameTheFieldAndLine)
{
    const std::string good = "[layers]\nGround = 1\nFireArea = 2\nEnemy = 3\nPlayer = 4\nItem = 5\n";
    struct Case {
        std::string Text;
        std::string Message;
    };
    const Case cases[] = {
        {good + "[masks]\nGround = \"Ground\"\nFireArea = \"FireArea\"\nEnemy = \"Enemy, Item\"\n", ""},
        {"[layers]\nGround = 1\nFireArea = 2\nEnemy = 16\nPlayer = 4\nItem = 5\n[masks]\n", "layers.Enemy"},
        {"[layers]\nGround = 1\nFireArea = 1\nEnemy = 3\nPlayer = 4\nItem = 5\n[masks]\n", "two layers share"},
        {"[layers]\nGround = 1\nFireArea = 2\nEnemy = 3\nPlayer = 4\n[masks]\n", "layers.Item"},
        {good + "[masks]\nGround = \"Ground\"\nFireArea = \"Lava\"\nEnemy = \"Enemy\"\n", "test.toml:9: field 'masks.FireArea': unknown layer name 'Lava'"},
        {good + "[masks]\nGround = \"\"\nFireArea = \"FireArea\"\nEnemy = \"Enemy\"\n", "masks.Ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Stays empty when nothing is thrown, so a broken file that loads without complaint fails
        // the search for its message below.
        std::string error;
        try {
            const LayerSettings settings = LayerSettings::Read(ContentFile::Parse(c.Text, "test.toml").Root());
            if (c.Message.empty()) {
                // A mask may list several names parted by commas: Enemy is 3 and Item is 5, so the
                // bits are 8 | 32 = 40.
                EXPECT_EQ(settings.EnemyMask, (1u << 3) | (1u << 5));
            }
        } catch (const ContentError& e) {
            error = e.what();
        }
        if (c.Message.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
}

TEST(SceneController, ButtonsLoadTheirScenes)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(MenuScene));
    // Spawns a new controller in whichever scene is active at the call, so no reference is carried
    // across a scene change.
    const auto controller = [&]() -> SceneController& { return Spawn<SceneController>(runtime, "Scenes"); };
    controller().StartGame();
    // The controller's request is checked after a frame, since the change of scene is not expected
    // within the button call itself.
    runtime.Frame(Frame);
    EXPECT_EQ(runtime.ActiveSceneIndex(), GameScene);
    controller().UpgradeModifiers();
    runtime.Frame(Frame);
    EXPECT_EQ(runtime.ActiveSceneIndex(), ShopScene);
    controller().ExitToMainMenu();
    runtime.Frame(Frame);
    EXPECT_EQ(runtime.ActiveSceneIndex(), MenuScene);
    // The worlds are static and would otherwise carry their entities into the next test.
    EcsWorlds::Destroy();
}

TEST(GameScene, HoldsTheRunManagersAndItsClockRuns)
{
    Engine::Runtime runtime;
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    for (int i = 0; i < 61; ++i)
        runtime.Frame(Frame);
    auto* session = runtime.GetScene().FindFirst<GameSession>();
    ASSERT_NE(session, nullptr);
    // The 61 frames must bring the clock to between 0.98 and 1.02 seconds; a clock nobody updates
    // would still read zero.
    EXPECT_NEAR(session->UnscaledTime, 1.0f, 0.02f) << "the run clock is wired into the game list";
    EXPECT_NE(runtime.GetScene().FindFirst<Layers>()->Enemy, 0u);
    EXPECT_NE(MusicManager::Instance, nullptr);
    EXPECT_EQ(runtime.GetScene().FindFirst<SoundManager>()->Pool().size(), 32u);
    // The game scene is left, with a frame to carry out the change, before the worlds are
    // destroyed, so its objects are not still running on worlds that are gone.
    runtime.LoadScene(MenuScene);
    runtime.Frame(Frame);
    EcsWorlds::Destroy();
}

TEST(SmallSceneComponents, PostProcessingConstraintAndFrameRate)
{
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScene();
    Engine::SceneObject& gamma = scene.CreateObject("Gamma");
    Engine::SceneObject& linear = scene.CreateObject("Linear");
    // Gamma starts active and linear inactive, the reverse of the expected result, so the
    // component has to switch both.
    linear.SetActive(false);
    Engine::SceneObject& post = scene.CreateObject("Post");
    auto& processing = post.AddComponent<GamePostProcessing>();
    // The fields take handles instead of pointers, which lets a component notice that the object
    // is gone, as the follower must at the end of this test.
    processing.GammaVolume = gamma.Handle();
    processing.LinearVolume = linear.Handle();
    Engine::SceneObject& target = scene.CreateObject("Target");
    target.GetTransform().SetPosition({3.0f, 0.0f, -2.0f});
    Engine::SceneObject& follower = scene.CreateObject("Follower");
    follower.AddComponent<AltPositionConstraint>()._target = target.Handle();
    follower.AddComponent<ApplicationFrameRate>();
    // Birth waits until the volumes and the target are assigned, because the checks straight after
    // it expect the volume switch and frame rate to be done before any frame has run.
    scene.BirthPending();

    EXPECT_TRUE(linear.ActiveSelf()) << "our colour space is linear";
    EXPECT_FALSE(gamma.ActiveSelf());
    EXPECT_EQ(runtime.GetTime().TargetFrameRate(), 60);
    runtime.Frame(Frame);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));
    target.GetTransform().SetPosition({-1.0f, 0.0f, 5.0f});
    runtime.Frame(Frame);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(-1.0f, 0.0f, 5.0f));
    // The last position is kept: neither a jump to the origin nor a read of the dead target may
    // follow in the two frames after this.
    scene.Destroy(target);
    runtime.Frame(Frame);
    runtime.Frame(Frame);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(-1.0f, 0.0f, 5.0f)) << "a lost target leaves it be";
}

// A player with a DebugManager, wired to its own platform and input so that a test decides the
// build kind and the keys. The destructor body runs before the members are destroyed, so the ECS
// worlds go first, while the runtime and its services still exist.
struct DebugRig {
    Engine::Runtime Runtime;
    Engine::Platform Platform;
    Engine::InputState Input;
    DebugManager* Debug = nullptr;
    Engine::Ecs::Entity Player = Engine::Ecs::NullEntity;

    // Settings is static because it is called while the members are still being constructed. The
    // order below matters: services are set before the player is born, Authoring::SetUp runs on
    // the complete set of components, and the entity is unpacked after Birth. The position (4, 0,
    // 2) and the health of 80 are the starting values that the tests below compare against.
    explicit DebugRig(bool development) : Platform(Settings(development))
    {
        Runtime.SetService(&Platform);
        Runtime.SetService(&Input);
        Engine::SceneObject& player = Runtime.GetScene().CreateObject("Player");
        player.AddComponent<InjectEntity>();
        Debug = &player.AddComponent<DebugManager>();
        Authoring::SetUp(player);
        Runtime.GetScene().Birth(player);
        auto& world = EcsWorlds::Game();
        EXPECT_TRUE(world.Unpack(player.GetComponent<InjectEntity>()->Entity, Player));
        world.GetPool<EcsTransform>().Replace(Player, EcsTransform {.Position = {4.0f, 0.0f, 2.0f}});
        world.GetPool<Health>().Replace(Player, Health {80.0f, 200.0f});
    }
    ~DebugRig() { EcsWorlds::Destroy(); }

    static Engine::PlatformSettings Settings(bool development)
    {
        Engine::PlatformSettings settings;
        settings.IsDevelopmentBuild = development;
        return settings;
    }

    // Runs exactly one frame with the key down. The BeginFrame calls on both sides start a new
    // input frame, so the press does not linger as a fresh one in a later frame. Callers must
    // count that one frame in what they expect.
    void Press(Engine::Key key)
    {
        Input.BeginFrame();
        Input.PressKey(key);
        Runtime.Frame(Frame);
        Input.ReleaseKey(key);
        Input.BeginFrame();
    }
    template <class T>
    [[nodiscard]] int Count() const
    {
        return static_cast<int>(EcsWorlds::Game().GetPool<T>().Count());
    }
};

TEST(DebugManager, KeysActOnlyInADevelopmentRun)
{
    DebugRig release(false);
    // The same keys do act in the development test below, so unchanged state here comes from the
    // build flag and not from dead keys.
    for (Engine::Key key : {Engine::Key::E, Engine::Key::G, Engine::Key::L, Engine::Key::X})
        release.Press(key);
    EXPECT_FALSE(release.Debug->GodMode);
    EXPECT_EQ(release.Count<ExperienceItem>(), 0);
    EXPECT_FLOAT_EQ(EcsWorlds::Game().GetPool<Health>().Get(release.Player).Current, 80.0f);
}

TEST(DebugManager, DevelopmentKeys)
{
    DebugRig rig(true);
    auto& world = EcsWorlds::Game();
    rig.Press(Engine::Key::E);
    ASSERT_EQ(rig.Count<ExperienceItem>(), 1);
    rig.Press(Engine::Key::M);
    ASSERT_EQ(rig.Count<MoneyItem>(), 1);
    // The experience item and the money item are both collectable, and both are still lying there
    // from the earlier presses.
    EXPECT_EQ(rig.Count<Collectable>(), 2);
    // Health drops from the rig's 80 to 20.
    rig.Press(Engine::Key::L);
    EXPECT_FLOAT_EQ(world.GetPool<Health>().Get(rig.Player).Current, 20.0f);
    rig.Press(Engine::Key::X);
    ASSERT_EQ(rig.Count<Explosion>(), 1);
    // The filter also demands a transform, and the blast must sit at the player's position set by
    // the rig.
    for (Engine::Ecs::Entity blast : world.GetFilter(Engine::Ecs::Inc<Explosion, EcsTransform> {}).Each()) {
        const Explosion& explosion = world.GetPool<Explosion>().Get(blast);
        EXPECT_FLOAT_EQ(explosion.Range, 15.0f);
        EXPECT_EQ(explosion.Damage, glm::vec2(200.0f, 300.0f));
        EXPECT_TRUE(explosion.Visible);
        EXPECT_EQ(world.GetPool<EcsTransform>().Get(blast).Position, glm::vec3(4.0f, 0.0f, 2.0f));
    }
    rig.Press(Engine::Key::Q);
    EXPECT_TRUE(rig.Debug->FastGame);

    // The frame inside Press already makes the first pick-up, and the plain frame after it the
    // second. Pressing G again turns the mode off before that frame can add another, so the count
    // stays at 2.
    rig.Press(Engine::Key::G);
    EXPECT_TRUE(rig.Debug->GodMode);
    EXPECT_EQ(rig.Count<Heal>(), 1);
    rig.Runtime.Frame(Frame);
    EXPECT_EQ(rig.Count<Heal>(), 2) << "a health pick-up every frame while GodMode is on";
    rig.Press(Engine::Key::G);
    rig.Runtime.Frame(Frame);
    EXPECT_EQ(rig.Count<Heal>(), 2);
}

} // namespace
