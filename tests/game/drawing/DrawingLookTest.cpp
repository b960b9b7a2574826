/*
 * Draws a crowded scene through the OpenGL renderer into a window on a virtual display, then
 * judges the picture by a few pixels and by the frame's statistics. The fixture builds window,
 * renderer, graphics and runtime on top of one another and takes them down from the top. World
 * points are turned into pixels with the scene's own camera, so the checks hold only while the
 * sampled points match the layout that Scene lays out.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/EcsStartup.h"
#include "game/core/EnemyComponents.h"
#include "game/core/ItemComponents.h"
#include "game/core/PlayerComponents.h"
#include "game/assembly/SceneParts.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/ItemLooks.h"

#include "support/XvfbDisplay.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

// Window, viewport and the projection in ToPixel all take their size from here; were they to
// differ, the sampled pixels would miss their targets.
constexpr glm::ivec2 ViewSize(960, 540);

// A busy moment drawn through the real renderer: characters standing on their shadows, a
// ring of gems and coins, every pick-up kind with its aura, bolts in flight and a blast.
// Set VOSTREMAR_DRAWING_SHOT to a PNG path to keep the picture.
class DrawingLook : public ::testing::Test {
protected:
    // A member and not a local of SetUp, so it lasts from before the window is opened until after
    // TearDown. Being declared first, it is also destroyed last.
    const VostremarTest::DriverAllocationsIgnored _driverAllocations;
    void SetUp() override
    {
        std::string error;
        // A machine without the display skips the test, while a window or renderer that cannot be
        // made on a working display fails it.
        if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
            GTEST_SKIP() << "no Xvfb: " << error;
        Engine::WindowDesc desc;
        desc.Width = ViewSize.x;
        desc.Height = ViewSize.y;
        desc.VSync = false;
        Engine::WindowOpenResult opened = Engine::Window::Open(desc);
        ASSERT_NE(opened.Opened, nullptr) << opened.Error;
        window = std::move(opened.Opened);
        VostremarTest::XvfbDisplay::KeepLibrariesLoaded();
        renderer = Engine::CreateGlRenderer(*window, error);
        ASSERT_NE(renderer, nullptr) << error;
        graphics = std::make_unique<Engine::Graphics>(*renderer);
        graphics->SetViewport(ViewSize);
        runtime = std::make_unique<Engine::Runtime>();
        runtime->SetService(graphics.get());
        runtime->Draw = [this] { graphics->Draw(VostremarTest::FrameSecondsFloat); };
        runtime->RegisterScene(1, [](Engine::Runtime& r) {
            SceneBuild build {r, r.GetScene()};
            build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
            AddDrawingObjects(build);
        });
        ASSERT_TRUE(runtime->LoadSceneNow(1));
        runtime->Frame(VostremarTest::FrameSeconds);
    }

    // Runs after a skip or a failed assertion in SetUp too, when some of these pointers are still
    // null; resetting a null one does nothing. The order follows use: the runtime's callback draws
    // with graphics, graphics was built on the renderer, and the renderer on the window.
    void TearDown() override
    {
        runtime.reset();
        EcsWorlds::Destroy();
        graphics.reset();
        renderer.reset();
        window.reset();
    }

    // The quaternion's first number is w, so the default is no rotation.
    Engine::Ecs::Entity Make(glm::vec3 position, glm::quat rotation = {1, 0, 0, 0})
    {
        const Engine::Ecs::Entity e = EcsWorlds::Game().NewEntity();
        EcsWorlds::Game().GetPool<EcsTransform>().Replace(e, EcsTransform {position, rotation});
        return e;
    }
    template <class T>
    void Add(Engine::Ecs::Entity e, T component)
    {
        EcsWorlds::Game().GetPool<T>().Replace(e, component);
    }

    void Camera()
    {
        Engine::SceneObject& object = runtime->GetScene().CreateObject("Camera");
        // Looking 60 degrees down from a height of 17, the middle of the view meets the ground 17
        // / tan 60, about 9.8 units ahead. That is z = -0.2, almost the origin around which the
        // scene is laid out.
        object.GetTransform().SetPosition({0.0f, 17.0f, -10.0f});
        object.GetTransform().SetRotation(Engine::Math::Euler(60.0f, 0.0f, 0.0f));
        object.AddComponent<Engine::SceneCamera>().FieldOfViewDegrees = 50.0f;
        runtime->GetScene().Birth(object);
    }

    // A stand-in character: a capsule body with a head, standing on its shadow.
    void Character(glm::vec3 position, glm::vec4 color, float shadow)
    {
        Engine::SceneObject& object = runtime->GetScene().CreateObject("Character");
        // Half of the capsule's height of 1.8, which puts its lower end on the ground.
        object.GetTransform().SetPosition(position + glm::vec3(0, 0.9f, 0));
        auto& body = object.AddComponent<Engine::MeshRenderer>();
        body.Mesh = graphics->Mesh("LookCapsule", [] { return Engine::MeshBuilder::Capsule(0.45f, 1.8f); });
        body.SharedMaterial = graphics->Material(color);
        runtime->GetScene().Birth(object);
        // The body is a scene object and the shadow belongs to a separate entity at the same spot.
        // Nothing ties them together, so moving one would leave the other behind.
        Add(Make(position), Shadow {shadow});
    }

    void Bolt(glm::vec3 position, float heading, float progress)
    {
        const Engine::Ecs::Entity e = Make(position, Engine::Math::Yaw(heading));
        Projectile projectile;
        projectile.Inited = true; // set up already: keeps this duration, and stands still at speed 0
        projectile.Duration = 1.0f;
        // With a duration of 1 the time equals the share of the flight done, so progress should
        // lie from 0 up to, but not including, 1.
        projectile.Time = progress;
        // Start and end differ in size and colour, so bolts at different progress look different
        // in one picture.
        projectile.Visual.StartSize = {2.0f, 0.25f, 1.0f};
        projectile.Visual.EndSize = {3.0f, 0.2f, 1.0f};
        projectile.Visual.StartColor = {1.0f, 0.9f, 0.5f, 1.0f};
        projectile.Visual.EndColor = {1.0f, 0.5f, 0.2f, 0.6f};
        Add(e, projectile);
    }

    void Scene()
    {
        Camera();
        Character({0, 0, 0}, {0.2f, 0.45f, 0.85f, 1.0f}, 2.0f);
        // The player is an entity of its own at the same place as the first character, whose
        // entity carries only the shadow.
        Add(Make({0, 0, 0}), Player {});
        // Fourteen steps of 0.45 radians make 6.3, about one full circle. The radius cycles
        // through 6.5, 7.8 and 9.1, and the ring's centre lies 2 units further along z. The first
        // one has angle 0 and so stands at z = 6.5 + 2 = 8.5, the character whose shadow the test
        // samples.
        for (int i = 0; i < 14; ++i) {
            const float a = static_cast<float>(i) * 0.45f;
            const float r = 6.5f + static_cast<float>(i % 3) * 1.3f;
            Character({std::sin(a) * r, 0, std::cos(a) * r + 2.0f}, {0.35f, 0.55f, 0.3f, 1.0f}, 2.0f);
        }
        // Radii run from 2.0 to 5.6, inside the ring of characters.
        for (int i = 0; i < 40; ++i) {
            const float a = static_cast<float>(i) * 0.7f;
            const float r = 2.0f + static_cast<float>(i % 7) * 0.6f;
            Add(Make({std::sin(a) * r, 0, std::cos(a) * r}), ExperienceItem {10, 0.0f});
        }
        for (int i = 0; i < 10; ++i)
            Add(Make({-5.0f + static_cast<float>(i) * 0.8f, 0, -3.5f}), MoneyItem {10, static_cast<float>(i) * 0.1f});
        // The two arrays run in parallel: index i picks the place and the glow, and the conditions
        // below pick the kind.
        const glm::vec3 pickUps[] = {{-6, 0, 3}, {-3, 0, 6}, {4, 0, 5.5f}, {6.5f, 0, 1}};
        const glm::vec4 glows[] = {{1, 0.2f, 0.2f, 0.6f}, {0.3f, 0.5f, 1, 0.6f}, {1, 0.5f, 0.1f, 0.6f}, {0.4f, 1, 0.9f, 0.6f}};
        for (int i = 0; i < 4; ++i) {
            const Engine::Ecs::Entity e = Make(pickUps[i]);
            Add(e, Aura {glows[i], 2.2f});
            // Each pick-up carries its shadow and aura on the same entity as the item, so one
            // entity is drawn by several systems.
            Add(e, Shadow {1.0f});
            if (i == 0)
                Add(e, MedKit {});
            if (i == 1)
                Add(e, MagnetItem {0.1f});
            if (i == 2)
                Add(e, DynamiteItem {0.2f});
            if (i == 3)
                Add(e, ClockItem {0.3f});
        }
        // A step of 0.52 radians is about 30 degrees, the same as the step in heading, so the
        // bolts point outwards from the origin. Their radius grows from 1.5 to 5.9 and their
        // progress from 0 to 11/12.
        for (int i = 0; i < 12; ++i)
            Bolt({std::sin(i * 0.52f) * (1.5f + i * 0.4f), 1.0f, std::cos(i * 0.52f) * (1.5f + i * 0.4f)}, i * 30.0f, i / 12.0f);
        (void)graphics->World().PlayEffect(ItemLooks::ExplosionEffect({5.0f, 0.0f, 8.0f}, 4.0f));
    }

    // Projects a point the way the camera does: clip space, division by w, then scaling from -1..1
    // to pixels. The y axis is flipped because rows are counted from the top; the middle of the
    // view gives (480, 270). There is no range check, so the point must lie in front of the camera
    // and inside the picture, and Scene must have made the camera first.
    glm::ivec2 ToPixel(glm::vec3 world) const
    {
        const Engine::Camera lens = graphics->MainCamera()->Lens();
        const float aspect = static_cast<float>(ViewSize.x) / static_cast<float>(ViewSize.y);
        const glm::vec4 clip = Engine::ProjectionMatrix(lens, aspect) * Engine::ViewMatrix(lens) * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * ViewSize.x), static_cast<int>((0.5f - ndc.y * 0.5f) * ViewSize.y)};
    }

    // Four bytes per pixel, row after row: (480, 270) in a picture 960 wide starts at byte (270 *
    // 960 + 480) * 4 = 1038720. Returning ints lets the caller add channels without wrapping at
    // 255.
    static glm::ivec3 Pixel(const Engine::RenderImage& image, glm::ivec2 at)
    {
        const std::size_t i = (static_cast<std::size_t>(at.y) * image.Width + at.x) * 4;
        return {image.Rgba[i], image.Rgba[i + 1], image.Rgba[i + 2]};
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::Graphics> graphics;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(DrawingLook, ABusyMomentShowsEveryKindInItsColours)
{
    Scene();
    for (int frame = 0; frame < 8; ++frame)
        runtime->Frame(VostremarTest::FrameSeconds);
    const Engine::RenderImage image = renderer->ReadBackBuffer();
    // ToPixel scales by ViewSize while Pixel steps by the image's own width, so the two must agree
    // before a pixel is read.
    ASSERT_EQ(image.Width, ViewSize.x);
    if (const char* path = std::getenv("VOSTREMAR_DRAWING_SHOT")) {
        EXPECT_TRUE(renderer->SaveScreenshot(path).Ok);
    }

    // Beside the character standing at (0, 8.5): on its shadow, and on bare ground further out.
    const glm::ivec3 shadow = Pixel(image, ToPixel({0.6f, 0.0f, 8.5f}));
    // The body reaches 0.45 from its axis and a shadow of size 2 reaches 1, so 0.6 falls on the
    // shadow beside the body and 1.7 falls beyond it.
    const glm::ivec3 ground = Pixel(image, ToPixel({1.7f, 0.0f, 8.5f}));
    EXPECT_LT(shadow.r + shadow.g + shadow.b, ground.r + ground.g + ground.b) << "shadows darken the ground";
    EXPECT_GT(renderer->LastFrame().Particles, 100u);
    // The sixth coin: -5 + 5 * 0.8 = -1. It is sampled at a height of 1 because items are drawn
    // one unit above their entity.
    const glm::ivec3 coin = Pixel(image, ToPixel({-1.0f, 1.0f, -3.5f}));
    EXPECT_GT(coin.r, coin.b + 60) << "coins are gold";
    // Shadows, gems, coins, four kinds of pick-up, auras, bolts, stones and the silhouette make
    // eleven. A new kind in Scene changes this number; more of a kind already there does not.
    EXPECT_EQ(renderer->LastFrame().ParticleBatches, 11u)
        << "one call per drawn kind (the explosion glows in the bolts' call), the ground's stones and the character's "
           "silhouette included";
}

} // namespace
