/*
 * Plays the game scene through the application's own window loop on a virtual X display and checks
 * that the character fires and that a screenshot is written. AddTargets puts up posts to hit, and
 * ProjectileDots draws the shots. The order of the set-up counts: services are attached to the
 * runtime, the window is opened, and only then is the scene loaded, filled with targets and aimed
 * at. Without a display or a usable window the test is skipped, not failed.
 */
#include "app/EngineServices.h"
#include "app/WindowLoop.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/assembly/GameScenes.h"
#include "game/core/GameSession.h"
#include "game/core/Layers.h"
#include "game/core/PlayerComponents.h"
#include "game/core/WeaponComponents.h"
#include "support/ShippedContent.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;

// Draws every projectile as a bright dot: a stand-in for the projectile drawing of the late list.
class ProjectileDots final : public Engine::Component {
protected:
    // Runs after the frame's updates and rebuilds the list from the projectiles that exist now, so
    // a spent one leaves no dot behind. Without a game world there is nothing to query, and
    // without a particle renderer on the same object nothing is drawn.
    void LateUpdate() override
    {
        if (!Zelvorin::EcsWorlds::Exists())
            return;
        auto& world = Zelvorin::EcsWorlds::Game();
        auto& poses = world.GetPool<Zelvorin::EcsTransform>();
        _dots.clear();
        for (auto e : world.GetFilter(Engine::Ecs::Inc<Zelvorin::EcsTransform, Projectile> {}).Each()) {
            Engine::Particle dot;
            dot.Position = poses.Get(e).Position;
            dot.Color = {255, 230, 120, 255};
            dot.Size = glm::vec3(0.35f);
            _dots.push_back(dot);
        }
        if (auto* renderer = Object().GetComponent<Engine::ParticleRenderer>())
            renderer->SetParticles(_dots);
    }

private:
    // Kept as a member so that clearing it each frame lets the next one reuse its storage.
    std::vector<Engine::Particle> _dots;
};

// Static targets on the enemy layer ahead of the character, drawn as red posts.
void AddTargets(Engine::Runtime& runtime)
{
    Engine::Scene& scene = runtime.GetScene();
    auto& graphics = *runtime.GetService<Engine::Graphics>();
    const auto post = graphics.Mesh("TargetPost", [] { return Engine::MeshBuilder::Cylinder(0.5f, 1.6f, 16); });
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject& target = scene.CreateObject("Target");
        // The posts stand at x = -3, -1, 1 and 3, with z alternating between 9 and 10. The height
        // of 0.8 is half of the mesh's 1.6.
        target.GetTransform().SetPosition({-3.0f + 2.0f * static_cast<float>(i), 0.8f, 9.0f + static_cast<float>(i % 2)});
        // Kinematic bodies do not yield to forces, so the posts keep their places when rockets
        // explode beside them.
        target.AddComponent<Engine::Rigidbody>().Kind = Engine::BodyType::Kinematic;
        target.AddComponent<Engine::Collider>().Layer = VostremarTest::ShippedContent().Layers.Enemy;
        auto& renderer = target.AddComponent<Engine::MeshRenderer>();
        renderer.Mesh = post;
        renderer.SharedMaterial = graphics.Material({0.8f, 0.15f, 0.12f, 1.0f});
        target.AddComponent<Zelvorin::InjectEntity>();
        // Birth comes before the unpacking, because the enemy components need the entity that
        // InjectEntity then holds. If there is none, the post is merely scenery.
        scene.Birth(target);
        auto& world = Zelvorin::EcsWorlds::Game();
        Engine::Ecs::Entity entity = Engine::Ecs::NullEntity;
        if (world.Unpack(target.GetComponent<Zelvorin::InjectEntity>()->Entity, entity)) {
            world.GetPool<Enemy>().Replace(entity, {});
            // Enough health for the posts to last through the whole run.
            world.GetPool<Health>().Replace(entity, {100000.0f, 100000.0f});
            world.GetPool<Zelvorin::RigidbodyRef>().Replace(entity, {{target.Handle(), target.GetComponent<Engine::Rigidbody>()}});
        }
    }
    Engine::SceneObject& dots = scene.CreateObject("ProjectileDots");
    // The renderer sits on the same object as ProjectileDots, which looks for it there.
    auto& particles = dots.AddComponent<Engine::ParticleRenderer>();
    particles.Desc.Shape = Engine::ParticleShape::Billboard;
    particles.Desc.Blend = Engine::ParticleBlend::Additive;
    dots.AddComponent<ProjectileDots>();
    scene.Birth(dots);
}

TEST(PlayerWindow, TheCharacterFiresAtTargetsInARealWindow)
{
    std::string error;
    if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
        GTEST_SKIP() << "no Xvfb: " << error;
    const VostremarTest::DriverAllocationsIgnored driverAllocations;
    const auto screenshot = std::filesystem::path(testing::TempDir()) / "player-firing.png";
    // Removes the picture of an earlier run, which would otherwise satisfy the check for the file
    // at the end.
    std::filesystem::remove(screenshot);

    Vostremar::App::Options options;
    options.Scene = GameScene;
    options.Frames = 150;
    options.Screenshot = screenshot.string();
    options.DataDir = (std::filesystem::path(testing::TempDir()) / "vostremar-window-test").string();
    // Declared before the window and the runtime, so it is destroyed after both.
    Vostremar::App::EngineServices services(options);
    Vostremar::App::WindowSession window;
    Engine::Runtime runtime;
    services.Attach(runtime);
    if (!window.Open(services, runtime))
        GTEST_SKIP() << "no usable window";
    VostremarTest::XvfbDisplay::KeepLibrariesLoaded();
    Engine::ScriptedInputSource script;
    // The services get a pointer to the local script, which therefore has to last until the loop
    // has returned.
    services.SetInputSource(&script);
    RegisterGameScenes(runtime, VostremarTest::ShippedContent());
    ASSERT_TRUE(runtime.LoadSceneNow(GameScene));
    // Set between loading and the first frame, because the initializer mounts the start weapon
    // within the first two frames and a later change would come too late.
    runtime.GetScene().FindFirst<GameData>()->StartWeaponId = 2; // the rocket launcher: hits explode
    AddTargets(runtime);
    // The point can be projected only once the scene and its camera are there. It lies between the
    // two middle posts, and the pointer stays on that screen position for the whole run.
    const auto aim = runtime.GetService<Engine::Graphics>()->WorldToScreen({0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(aim.has_value());
    script.MoveMouse(*aim);
    script.PressMouse(Engine::MouseButton::Left);

    // Nothing sets this flag, so the loop ends through the limit of 150 frames, and a return value
    // of 0 means that it ended normally.
    std::atomic<bool> stop {false};
    EXPECT_EQ(window.Run(runtime, options, stop), 0);
    EXPECT_GT(runtime.GetScene().FindFirst<GameSession>()->Shots, 0);
    EXPECT_TRUE(std::filesystem::exists(screenshot)) << screenshot;
    (void)runtime.LoadSceneNow(MenuScene);
}

} // namespace
