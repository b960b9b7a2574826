/*
 * Draws small scenes with the GL renderer on an Xvfb display, reads the pixels back and compares
 * colours at chosen world points. The fixture opens the window and creates the renderer from it; a
 * test then fills the renderer's World, calls Render, and takes LastFrame for the counts or
 * ReadBackBuffer for the picture. ToPixel and AverageAround lead from a world point to a colour,
 * and hold only for the camera and size the frame was drawn with. The last tests check quitting
 * and the errors of a failed open.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <glm/gtc/matrix_transform.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <unistd.h>

namespace {

using namespace Engine;

constexpr glm::ivec2 ViewSize(640, 360);

// A window and a GL renderer on the test program's private X server.
class GlRendererTest : public ::testing::Test {
protected:
    // Skipping or failing here keeps the test body from running, but googletest still calls
    // TearDown, which then meets empty members. The order matters: the allocation guard starts
    // before the window opens, and the renderer needs the open window.
    void SetUp() override
    {
        std::string error;
        if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
            GTEST_SKIP() << "no Xvfb: " << error;
        WindowDesc desc;
        desc.Width = ViewSize.x;
        desc.Height = ViewSize.y;
        desc.VSync = false;
        ignored.emplace();
        WindowOpenResult opened = Window::Open(desc);
        ASSERT_NE(opened.Opened, nullptr) << opened.Error;
        window = std::move(opened.Opened);
        renderer = CreateGlRenderer(*window, error);
        ASSERT_NE(renderer, nullptr) << error;
        VostremarTest::XvfbDisplay::KeepLibrariesLoaded();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the renderer goes while its window still exists, and the
        // allocation guard lasts until both are gone.
        renderer.reset();
        window.reset();
        ignored.reset();
    }

    // The driver allocates on first use (windows, shaders, buffers) and never frees some of it.
    std::optional<VostremarTest::DriverAllocationsIgnored> ignored;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

Camera TiltedCamera()
{
    Camera camera;
    // From 15 up and 7 back, pitched down 62 degrees, the middle of the view meets the ground near
    // z = -7 + 15 / tan(62°), about 1, just in front of the test shapes.
    camera.Position = glm::vec3(0.0f, 15.0f, -7.0f);
    camera.Rotation = glm::quat(glm::vec3(glm::radians(62.0f), 0.0f, 0.0f));
    camera.FieldOfViewDegrees = 45.0f;
    return camera;
}

// Where a world point lands in a top-down image of the given size.
glm::ivec2 ToPixel(const Camera& camera, glm::vec3 world, glm::ivec2 size)
{
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    glm::vec4 clip = ProjectionMatrix(camera, aspect) * ViewMatrix(camera) * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The y axis is flipped, as image rows count down from the top: ndc (0, 1) in a 640 x 360
    // image is pixel (320, 0). A point on the right edge gives x = 640, one past the image, which
    // AverageAround clamps.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * size.x), static_cast<int>((0.5f - ndc.y * 0.5f) * size.y)};
}

glm::vec3 AverageAround(const RenderImage& image, glm::ivec2 at)
{
    glm::vec3 sum(0.0f);
    int count = 0;
    // Averages a square of 5 x 5 pixels, so a single odd pixel cannot decide a check. Near a
    // border the clamp repeats edge pixels and the count stays 25.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = std::clamp(at.x + dx, 0, image.Width - 1);
            const int y = std::clamp(at.y + dy, 0, image.Height - 1);
            // Rows are packed without padding, four bytes to a pixel: in an image 640 wide, pixel
            // (2, 1) starts at byte (640 + 2) * 4 = 2568. The alpha byte is left out of the sum.
            const std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(y) * image.Width + x) * 4];
            sum += glm::vec3(p[0], p[1], p[2]);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

struct SceneObjects {
    glm::vec3 RedTop, GreenTop, BlueTop, ParticleCenter;
};

// Lit shapes of three colours on the ground, their blob shadows, a patch of 300 magenta
// particles and an explosion: the scene the screenshot test looks at.
SceneObjects BuildScene(RenderWorld& world)
{
    // Each shape stands on the ground with its centre at half its height, so the tops returned
    // below are 1.6, 2.0 and 2.2 high.
    const MeshHandle box = world.CreateMesh(MeshBuilder::Box(glm::vec3(1.6f)));
    const MeshHandle sphere = world.CreateMesh(MeshBuilder::Sphere(1.0f));
    const MeshHandle capsule = world.CreateMesh(MeshBuilder::Capsule(0.7f, 2.2f));
    const MaterialHandle red = world.CreateMaterial({glm::vec4(0.85f, 0.12f, 0.10f, 1.0f)});
    const MaterialHandle green = world.CreateMaterial({glm::vec4(0.15f, 0.75f, 0.20f, 1.0f)});
    const MaterialHandle blue = world.CreateMaterial({glm::vec4(0.15f, 0.30f, 0.90f, 1.0f)});
    const auto place = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    (void)world.AddInstance({box, red, place({-4.0f, 0.8f, 2.0f})});
    (void)world.AddInstance({sphere, green, place({0.0f, 1.0f, 2.0f})});
    (void)world.AddInstance({capsule, blue, place({4.0f, 1.1f, 2.0f})});

    ParticleRendererDesc shadowDesc;
    shadowDesc.MaxParticles = 16;
    shadowDesc.SortOrder = -1;
    const ParticleRendererHandle shadows = world.AddParticleRenderer(shadowDesc);
    std::vector<Particle> blobs;
    // Each blob is turned 90 degrees about x to lie flat and raised by 0.01, or it would share the
    // ground's depth and flicker against it. Alpha 191 is about three quarters opaque.
    for (const float x : {-4.0f, 0.0f, 4.0f})
        blobs.push_back({glm::vec3(x + 0.3f, 0.01f, 2.2f), glm::vec3(90.0f, 0.0f, 0.0f), glm::u8vec4(0, 0, 0, 191), glm::vec3(2.6f)});
    EXPECT_TRUE(world.SetParticles(shadows, blobs));

    ParticleRendererDesc gemDesc;
    gemDesc.MaxParticles = 512;
    gemDesc.SoftEdge = false;
    const ParticleRendererHandle gems = world.AddParticleRenderer(gemDesc);
    std::vector<Particle> patch;
    for (int i = 0; i < 300; ++i) {
        // i % 20 is the column and the whole-number i / 20 the row: 20 columns 0.3 apart from x =
        // -3.0 to 2.7, and 15 rows 0.15 apart from z = 6.5 to 8.6. The probe returned below, at x
        // = -0.15 and z = 7.2, lies well inside.
        const glm::vec3 p(-3.0f + 0.3f * static_cast<float>(i % 20), 0.3f, 6.5f + 0.3f * static_cast<float>(i / 20) * 0.5f);
        patch.push_back({p, glm::vec3(90.0f, 45.0f, 0.0f), glm::u8vec4(255, 0, 255, 255), glm::vec3(0.3f)});
    }
    EXPECT_TRUE(world.SetParticles(gems, patch));

    (void)world.PlayEffect({EffectKind::ExplosionBurst, glm::vec3(-6.0f, 0.0f, 8.0f), glm::vec4(1.0f, 0.5f, 0.1f, 1.0f), 1.0f, 0.8f, 7});
    (void)world.PlayEffect({EffectKind::LevelUpRing, glm::vec3(6.0f, 0.5f, 7.0f), glm::vec4(0.3f, 0.8f, 1.0f, 1.0f), 1.0f, 1.0f, 3});
    world.AdvanceEffects(0.2f);
    world.SetPointLight({true, glm::vec3(0.0f, 2.5f, 0.0f), glm::vec3(1.0f, 0.85f, 0.6f), 1.2f, 8.0f});
    return {{-4.0f, 1.6f, 2.0f}, {0.0f, 2.0f, 2.0f}, {4.0f, 2.2f, 2.0f}, {-0.15f, 0.3f, 7.2f}};
}

TEST_F(GlRendererTest, ScreenshotShowsLitColouredShapesAndParticles)
{
    const SceneObjects scene = BuildScene(renderer->World());
    renderer->World().SetClearColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const Camera camera = TiltedCamera();
    const glm::ivec2 size = window->DrawableSize();
    // The second frame draws with the GPU state the first one left behind.
    renderer->Render(camera, size);
    window->Swap();
    renderer->Render(camera, size);
    // Read before another Swap, since a swap leaves the back buffer's contents undefined.
    const RenderImage image = renderer->ReadBackBuffer();
    ASSERT_EQ(image.Width, size.x);
    ASSERT_EQ(image.Height, size.y);

    const auto path = std::filesystem::temp_directory_path() / ("vostremar_render_" + std::to_string(::getpid()) + ".png");
    const RenderResult saved = renderer->SaveScreenshot(path.string());
    ASSERT_TRUE(saved.Ok) << saved.Error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the decoded bytes RGBA, the layout of image.Rgba, so the two can
    // be compared byte for byte.
    stbi_uc* decoded = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, size.x);
    EXPECT_EQ(h, size.y);
    EXPECT_EQ(std::memcmp(decoded, image.Rgba.data(), image.Rgba.size()), 0) << "the PNG holds the back buffer";
    stbi_image_free(decoded);
    if (std::getenv("VOSTREMAR_KEEP_SCREENSHOT") == nullptr)
        std::filesystem::remove(path);

    std::set<std::uint32_t> colours;
    // Looks at every seventh pixel, four bytes each, and packs red, green and blue into one
    // number. A frame with nothing but the clear colour would give one entry.
    for (std::size_t i = 0; i < image.Rgba.size(); i += 4 * 7)
        colours.insert(image.Rgba[i] << 16 | image.Rgba[i + 1] << 8 | image.Rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the frame looks blank";

    const glm::vec3 red = AverageAround(image, ToPixel(camera, scene.RedTop, size));
    const glm::vec3 green = AverageAround(image, ToPixel(camera, scene.GreenTop, size));
    const glm::vec3 blue = AverageAround(image, ToPixel(camera, scene.BlueTop, size));
    const glm::vec3 magenta = AverageAround(image, ToPixel(camera, scene.ParticleCenter, size));
    // Lighting shifts the exact shades, so the checks ask which channel leads and by how much.
    EXPECT_GT(red.r, red.g + 60.0f) << red.r << " " << red.g << " " << red.b;
    EXPECT_GT(red.r, red.b + 60.0f);
    EXPECT_GT(green.g, green.r + 40.0f) << green.r << " " << green.g << " " << green.b;
    EXPECT_GT(green.g, green.b + 40.0f);
    EXPECT_GT(blue.b, blue.r + 60.0f) << blue.r << " " << blue.g << " " << blue.b;
    EXPECT_GT(magenta.r, magenta.g + 80.0f) << magenta.r << " " << magenta.g << " " << magenta.b;
    EXPECT_GT(magenta.b, magenta.g + 80.0f);
    EXPECT_LT(ToPixel(camera, scene.RedTop, size).x, ToPixel(camera, scene.BlueTop, size).x) << "+X must be to the right";

    const glm::vec3 ground = AverageAround(image, ToPixel(camera, {-7.0f, 0.0f, -2.0f}, size));
    EXPECT_GT(ground.g, 30.0f) << "the ground must not be a black void";
    const glm::vec3 shadow = AverageAround(image, ToPixel(camera, {-4.0f + 0.3f, 0.0f, 2.2f + 1.05f}, size));
    EXPECT_LT(shadow.g, ground.g) << "a blob shadow darkens the ground";

}

TEST_F(GlRendererTest, DrawCallsDoNotGrowWithInstancesOrParticles)
{
    RenderWorld& world = renderer->World();
    const MeshHandle box = world.CreateMesh(MeshBuilder::Box(glm::vec3(0.5f)));
    const MaterialHandle grey = world.CreateMaterial({glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)});
    ParticleRendererDesc dotDesc;
    dotDesc.MaxParticles = 10000;
    const ParticleRendererHandle dots = world.AddParticleRenderer(dotDesc);
    std::vector<MeshInstanceHandle> instances;
    // As many as MaxParticles allows, so the large frame fills the set to its limit; the small
    // frame uses the first 10 of the same array.
    std::vector<Particle> particles(10000);
    // Adds or frees instances until the world holds the wanted number, draws one frame and returns
    // its counts. Instances are kept between calls, so the second call adds 990 to the first 10.
    const auto frame = [&](std::size_t meshCount, std::size_t particleCount) {
        while (instances.size() < meshCount) {
            // Forty columns one unit apart, with z creeping up by 1/40 per box: i = 41 lands at x
            // = -19, z = 1.025.
            const float i = static_cast<float>(instances.size());
            instances.push_back(world.AddInstance({box, grey, glm::translate(glm::mat4(1.0f), {std::fmod(i, 40.0f) - 20.0f, 0.25f, i / 40.0f})}));
        }
        while (instances.size() > meshCount) {
            EXPECT_TRUE(world.FreeInstance(instances.back()));
            instances.pop_back();
        }
        EXPECT_TRUE(world.SetParticles(dots, std::span(particles).first(particleCount)));
        renderer->Render(TiltedCamera(), window->DrawableSize());
        return renderer->LastFrame();
    };
    const FrameStats small = frame(10, 10);
    const FrameStats large = frame(1000, 10000);
    EXPECT_EQ(large.MeshInstances, 1000u);
    EXPECT_EQ(large.Particles, 10000u);
    EXPECT_EQ(small.DrawCalls, large.DrawCalls);
    // Ground, one mesh batch, one particle set and the final pass.
    EXPECT_EQ(large.DrawCalls, 4u);
}

// A blue capsule half behind a red box, with a yellow silhouette of the capsule drawn only
// where it is hidden: yellow shows through the box, the capsule's open half stays blue, and
// the ground around stays ground.
TEST_F(GlRendererTest, AHiddenOnlySilhouetteShowsThroughWhatCoversItAndNowhereElse)
{
    RenderWorld& world = renderer->World();
    world.SetClearColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const MeshHandle capsule = world.CreateMesh(MeshBuilder::Capsule(0.8f, 2.4f));
    // Slightly bigger than the capsule and around the same centre, so in the open its near side
    // lies in front of the capsule, and the capsule itself does not count as cover there.
    const MeshHandle outline = world.CreateMesh(MeshBuilder::Capsule(0.9f, 2.6f));
    // Placed at x = -1, the box spans x from -2 to 0. The camera also sits at x = 0, so in the
    // picture the box hides the left half of the capsule, up to its middle.
    const MeshHandle box = world.CreateMesh(MeshBuilder::Box({2.0f, 4.0f, 0.6f}));
    const glm::vec3 player(0.0f, 1.3f, 4.0f);
    (void)world.AddInstance({capsule, world.CreateMaterial({glm::vec4(0.10f, 0.25f, 0.95f, 1.0f)}),
                             glm::translate(glm::mat4(1.0f), player)});
    (void)world.AddInstance({box, world.CreateMaterial({glm::vec4(0.90f, 0.10f, 0.10f, 1.0f)}),
                             glm::translate(glm::mat4(1.0f), {-1.0f, 2.0f, 2.6f})});
    ParticleRendererDesc desc;
    desc.MaxParticles = 4;
    desc.Shape = ParticleShape::Mesh;
    desc.Mesh = outline;
    desc.Blend = ParticleBlend::Alpha;
    desc.Lit = false;
    desc.SortOrder = 50;
    desc.OnlyWhereHidden = true;
    const ParticleRendererHandle silhouettes = world.AddParticleRenderer(desc);
    // Plain alpha blending at 200 / 255 gives a green of about 230 * 0.78 = 180 over the box, well
    // above the 120 asked below.
    const Particle silhouette {player, glm::vec3(0.0f), glm::u8vec4(255, 230, 0, 200), glm::vec3(1.0f)};
    ASSERT_TRUE(world.SetParticles(silhouettes, std::span(&silhouette, 1)));

    const Camera camera = TiltedCamera();
    const glm::ivec2 size = window->DrawableSize();
    renderer->Render(camera, size);
    const RenderImage image = renderer->ReadBackBuffer();
    const glm::vec3 covered = AverageAround(image, ToPixel(camera, player + glm::vec3(-0.5f, 0.0f, 0.0f), size));
    const glm::vec3 open = AverageAround(image, ToPixel(camera, player + glm::vec3(0.5f, 0.0f, 0.0f), size));
    const glm::vec3 ground = AverageAround(image, ToPixel(camera, {3.5f, 0.0f, 6.0f}, size));
    EXPECT_GT(covered.g, 120.0f) << "yellow through the box: " << covered.r << " " << covered.g << " " << covered.b;
    EXPECT_GT(covered.r, 150.0f);
    EXPECT_GT(open.b, open.r + 60.0f) << "the open half is the capsule itself: " << open.r << " " << open.g << " " << open.b;
    EXPECT_LT(ground.r, 150.0f) << "no silhouette on the ground: " << ground.r << " " << ground.g << " " << ground.b;
}

TEST_F(GlRendererTest, ParticleSetsJoinedIntoOneDrawCallDrawTheSamePicture)
{
    RenderWorld& world = renderer->World();
    world.SetClearColor(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    (void)world.AddInstance({world.CreateMesh(MeshBuilder::Box(glm::vec3(1.5f))),
                             world.CreateMaterial({glm::vec4(0.8f, 0.2f, 0.1f, 1.0f)}),
                             glm::translate(glm::mat4(1.0f), {0.0f, 0.75f, 3.0f})});
    // Two glowing kinds of one look around a sparkle of another: the glows join (the sparkle
    // is additive too, so they may join across it) unless the last one has a material of its own.
    const auto sprites = [](glm::u8vec4 color, float x) {
        std::vector<Particle> set;
        // Four columns by three rows. With a size of 1.4 against steps of 0.3 and 0.5 the sprites
        // overlap, within a set and between sets, so layers add up and a set drawn wrongly would
        // show.
        for (int i = 0; i < 12; ++i)
            set.push_back({{x + 0.3f * static_cast<float>(i % 4), 0.2f, 2.0f + 0.5f * static_cast<float>(i / 4)},
                           {90.0f, 0.0f, 0.0f}, color, glm::vec3(1.4f)});
        return set;
    };
    ParticleRendererDesc glow;
    glow.Blend = ParticleBlend::Additive;
    ParticleRendererDesc sparkle = glow;
    sparkle.Shape = ParticleShape::Billboard;
    // Builds the three sets, draws and reads one frame, then frees the sets, so each picture
    // starts from the same shapes. What differs between the two calls is the material of the last
    // set.
    const auto picture = [&](MaterialHandle lastMaterial, FrameStats& stats) {
        ParticleRendererDesc last = glow;
        last.Material = lastMaterial;
        const ParticleRendererHandle handles[] = {world.AddParticleRenderer(glow), world.AddParticleRenderer(sparkle),
                                                  world.AddParticleRenderer(last)};
        EXPECT_TRUE(world.SetParticles(handles[0], sprites({200, 120, 40, 255}, -1.5f)));
        EXPECT_TRUE(world.SetParticles(handles[1], sprites({40, 90, 200, 255}, -0.8f)));
        EXPECT_TRUE(world.SetParticles(handles[2], sprites({60, 200, 60, 255}, -0.2f)));
        renderer->Render(TiltedCamera(), window->DrawableSize());
        stats = renderer->LastFrame();
        RenderImage image = renderer->ReadBackBuffer();
        for (const ParticleRendererHandle handle : handles)
            EXPECT_TRUE(world.FreeParticleRenderer(handle));
        return image;
    };
    FrameStats joined, apart;
    const RenderImage together = picture({}, joined);
    const RenderImage separate = picture(world.CreateMaterial({glm::vec4(1.0f)}), apart); // white: the same colours
    // Apart, the last set can no longer share the first one's call, which costs exactly one call
    // more.
    EXPECT_EQ(joined.DrawCalls + 1, apart.DrawCalls);
    ASSERT_EQ(together.Rgba.size(), separate.Rgba.size());
    int largest = 0;
    double total = 0.0;
    for (std::size_t i = 0; i < together.Rgba.size(); ++i) {
        const int difference = std::abs(int(together.Rgba[i]) - int(separate.Rgba[i]));
        largest = std::max(largest, difference);
        total += difference;
    }
    // Light added in another order rounds a little differently in the 8-bit target, no more.
    EXPECT_LE(largest, 4);
    // The limit above catches a strong difference in a single byte, this one a faint difference
    // across the picture: one level off in every byte would already average 1.0.
    EXPECT_LT(total / static_cast<double>(together.Rgba.size()), 0.05);
}

// Two bars of a white face over a wider dark outline, the second overlapping the first: with
// depth written, the first bar's face stays over the second bar's outline.
TEST_F(GlRendererTest, BlendedParticlesThatWriteDepthKeepTheirNearerLayersInFront)
{
    RenderWorld& world = renderer->World();
    const MeshData outline = MeshBuilder::Box({1.3f, 0.05f, 0.5f});
    const MeshData face = MeshBuilder::Box({1.0f, 0.05f, 0.2f});
    // In mesh units the outline's top lies at 0.025 and the face's at 0.075, so from above the
    // face is the nearer layer.
    const MeshPart parts[] = {{&outline, glm::mat4(1.0f), glm::vec4(0.05f, 0.05f, 0.05f, 1.0f)},
                              {&face, glm::translate(glm::mat4(1.0f), {0.0f, 0.05f, 0.0f}), glm::vec4(1.0f)}};
    ParticleRendererDesc desc;
    desc.Shape = ParticleShape::Mesh;
    desc.Mesh = world.CreateMesh(MeshBuilder::Compose(parts));
    desc.Blend = ParticleBlend::Alpha;
    desc.Lit = false;
    constexpr float Scale = 3.0f;
    const glm::vec3 first(0.0f, 0.5f, 3.0f);
    // The centres are 0.9 mesh units apart. Measured from the first, its face reaches to 0.5, the
    // second outline starts at 0.9 - 0.65 = 0.25 and the second face at 0.9 - 0.5 = 0.4. The probe
    // at 0.325 is thus on the first face and within the second outline, but clear of the second
    // face.
    const Particle bars[] = {{first, glm::vec3(0.0f), glm::u8vec4(255), glm::vec3(Scale)},
                             {first + glm::vec3(0.9f * Scale, 0.0f, 0.0f), glm::vec3(0.0f), glm::u8vec4(255), glm::vec3(Scale)}};
    const Camera camera = TiltedCamera();
    // The first face's end, where only the second bar's outline reaches.
    const glm::vec3 probe = first + glm::vec3(0.325f, 0.075f, 0.0f) * Scale;
    // The pass without depth writing shows that the probe can tell the two apart: there the bar
    // drawn later wins.
    for (const bool depthWrite : {true, false}) {
        SCOPED_TRACE(depthWrite);
        desc.DepthWrite = depthWrite;
        const ParticleRendererHandle handle = world.AddParticleRenderer(desc);
        ASSERT_TRUE(world.SetParticles(handle, bars));
        renderer->Render(camera, window->DrawableSize());
        const glm::vec3 seen = AverageAround(renderer->ReadBackBuffer(), ToPixel(camera, probe, window->DrawableSize()));
        if (depthWrite)
            EXPECT_GT(seen.g, 200.0f) << "the face: " << seen.r << " " << seen.g << " " << seen.b;
        else
            EXPECT_LT(seen.g, 60.0f) << "the later outline over it: " << seen.r << " " << seen.g << " " << seen.b;
        EXPECT_TRUE(world.FreeParticleRenderer(handle));
    }
}

TEST_F(GlRendererTest, InterruptSignalAsksToQuitAndReachesListeners)
{
    int seen = 0;
    int selfRemoving = 0;
    const Window::ListenerId counter = window->AddEventListener([&](const void* event) { seen += event != nullptr ? 1 : 0; });
    // The id is known only after AddEventListener returns, so the variable is declared first and
    // captured by reference.
    Window::ListenerId once = 0;
    once = window->AddEventListener([&](const void*) {
        ++selfRemoving;
        // Removes itself while events are being handed out, which must neither upset that pass nor
        // let it run a second time.
        window->RemoveEventListener(once);
    });
    EXPECT_FALSE(window->QuitRequested());
    std::raise(SIGINT);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_GT(seen, 0);
    EXPECT_EQ(selfRemoving, 1);
    // The window lives on until TearDown, and this listener refers to the local seen, so it has to
    // go before the body ends.
    window->RemoveEventListener(counter);
    EXPECT_TRUE(window->PumpEvents()) << "quitting stays requested";
}

TEST(Window, MissingDisplayIsAOneLineErrorSuggestingHeadless)
{
    const char* display = std::getenv("DISPLAY");
    // Copied, because the text getenv points to may change or vanish once the environment is
    // modified. Afterwards display serves just as a null check.
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    // With a Wayland name that has no server behind it, a Wayland session on the machine cannot
    // open the window instead.
    setenv("WAYLAND_DISPLAY", "vostremar-no-such-wayland-display", 1);
    const WindowOpenResult opened = Window::Open({});
    unsetenv("WAYLAND_DISPLAY");
    // Put back for later tests in the same process that need the X display.
    if (display != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(opened.Opened, nullptr);
    EXPECT_EQ(opened.Kind, WindowError::NoDisplay);
    EXPECT_NE(opened.Error.find("--headless"), std::string::npos) << opened.Error;
    EXPECT_EQ(opened.Error.find('\n'), std::string::npos);
}

// Runs in a fresh child process: Mesa reads the version override once per process, and the
// driver's one-time allocations die with the child instead of being reported as leaks here.
[[noreturn]] void OpenWithOldOpenGl()
{
    // Has to be set before the window opens, when Mesa creates the context.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    const WindowOpenResult opened = Window::Open({});
    // EXPECT_EXIT matches its pattern against the child's stderr, so the message has to be printed
    // there.
    std::fprintf(stderr, "%s\n", opened.Error.c_str());
    std::fflush(stderr);
    // _exit runs no destructors or atexit handlers, so the child's Xvfb is stopped by hand first.
    VostremarTest::XvfbDisplay::StopShared();
    _exit(opened.Opened == nullptr && opened.Kind == WindowError::NoOpenGl ? 0 : 1);
}

TEST(Window, OpenGlBelowThreeThreeIsReportedNotCrashed)
{
    std::string error;
    if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
        GTEST_SKIP() << "no Xvfb: " << error;
    // "threadsafe" runs this test again in a new process, with its own Xvfb.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes if the child both exits with 0, meaning no window and the NoOpenGl kind, and prints
    // the expected words.
    EXPECT_EXIT(OpenWithOldOpenGl(), ::testing::ExitedWithCode(0), "OpenGL 3.3 core is");
}

} // namespace
