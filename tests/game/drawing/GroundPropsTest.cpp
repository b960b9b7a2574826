// The stones on the ground: the same stones in the same places, few, low and dull enough that
// they never hide or pass for a pick-up, and drawn by the game's own drawing objects.
#include "game/drawing/GroundProps.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/EcsStartup.h"
#include "game/assembly/SceneParts.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

TEST(GroundProps, EachCellKeepsItsStoneInsideItLowAndDull)
{
    int stones = 0;
    constexpr int Side = 120;
    for (int z = -Side / 2; z < Side / 2; ++z) {
        for (int x = -Side / 2; x < Side / 2; ++x) {
            const glm::ivec2 cell {x, z};
            const auto stone = GroundProps::PropOf(cell);
            const auto again = GroundProps::PropOf(cell);
            ASSERT_EQ(stone.has_value(), again.has_value());
            if (!stone)
                continue;
            ++stones;
            SCOPED_TRACE(testing::Message() << x << "," << z);
            EXPECT_EQ(stone->Position, again->Position) << "a cell's stone never moves";
            EXPECT_EQ(stone->Color, again->Color);
            const glm::vec2 inCell = glm::vec2(stone->Position.x, stone->Position.z) / GroundProps::CellSize - glm::vec2(cell);
            EXPECT_GT(std::min(inCell.x, inCell.y), 0.1f) << "off the cell's border";
            EXPECT_LT(std::max(inCell.x, inCell.y), 0.9f);
            EXPECT_EQ(stone->Position.y, 0.0f);
            EXPECT_LE(stone->Size.y, 0.6f) << "the mesh's top times its size stays below MaxHeight";
            const glm::vec3 rgb = glm::vec3(stone->Color) / 255.0f;
            const float saturation = (std::max({rgb.r, rgb.g, rgb.b}) - std::min({rgb.r, rgb.g, rgb.b}));
            EXPECT_LT(saturation, 0.15f) << "no stone has a pick-up's colour";
            EXPECT_LT(std::max({rgb.r, rgb.g, rgb.b}), 0.55f) << "darker than a med-kit or a clock face";
        }
    }
    const float share = static_cast<float>(stones) / (Side * Side);
    EXPECT_NEAR(share, GroundProps::Chance, 0.02f) << "a few, not a field of rubble";
}

TEST(GroundProps, TheStoneMeshRisesNoHigherThanItsAllowance)
{
    const Engine::MeshData mesh = GroundProps::StoneMesh();
    ASSERT_FALSE(mesh.Vertices.empty());
    float top = 0.0f;
    for (const Engine::MeshVertex& vertex : mesh.Vertices)
        top = std::max(top, vertex.Position.y);
    // Scaled to at most 0.6 a stone ends well under the pick-ups, which float a unit up.
    EXPECT_LE(top * 0.6f, GroundProps::MaxHeight + 1e-4f);
}

// The game's drawing objects with a camera over the ground: the stones follow the view, and
// the same stones come back when the view returns.
TEST(GroundProps, TheSceneDrawsTheStonesAroundTheViewAndTheSameOnesOnReturn)
{
    Engine::HeadlessRenderer renderer;
    Engine::Graphics graphics {renderer};
    Engine::Runtime runtime;
    runtime.SetService(&graphics);
    runtime.Draw = [&graphics] { graphics.Draw(VostremarTest::FrameSecondsFloat); };
    runtime.RegisterScene(1, [](Engine::Runtime& r) {
        SceneBuild build {r, r.GetScene()};
        build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
        AddDrawingObjects(build);
    });
    ASSERT_TRUE(runtime.LoadSceneNow(1));
    Engine::SceneObject& camera = runtime.GetScene().CreateObject("Camera");
    camera.GetTransform().SetRotation(Engine::Math::Euler(60.0f, 0.0f, 0.0f));
    camera.AddComponent<Engine::SceneCamera>();
    runtime.GetScene().Birth(camera);
    const auto* props = runtime.GetScene().FindFirst<GroundProps>();
    ASSERT_NE(props, nullptr);

    auto look = [&](glm::vec3 at) {
        // 17 up and 10 back, looking 60 degrees down: the middle of the view is `at`.
        camera.GetTransform().SetPosition(at + glm::vec3(0.0f, 17.0f, -17.0f / std::tan(glm::radians(60.0f))));
        runtime.Frame(VostremarTest::FrameSeconds);
        return props->Shown();
    };
    const auto home = look({0, 0, 0});
    ASSERT_FALSE(home.empty());
    EXPECT_LE(home.size(), static_cast<std::size_t>(GroundProps::Capacity));
    for (const Engine::Particle& stone : home) {
        EXPECT_LE(std::abs(stone.Position.x), (GroundProps::Reach + 1) * GroundProps::CellSize);
        EXPECT_LE(std::abs(stone.Position.z), (GroundProps::Reach + 1) * GroundProps::CellSize);
    }
    const auto away = look({300, 0, -120});
    ASSERT_FALSE(away.empty());
    EXPECT_GT(away.front().Position.x, 200.0f) << "the stones follow the view";
    const auto back = look({0, 0, 0});
    ASSERT_EQ(back.size(), home.size());
    for (std::size_t i = 0; i < home.size(); ++i)
        EXPECT_EQ(back[i].Position, home[i].Position);

    // A view without a sane pose for a frame leaves the stones where they are.
    auto* stones = runtime.GetScene().FindFirst<GroundProps>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const glm::vec3 focus : {glm::vec3(nan, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -inf), glm::vec3(-3.0e9f, 0.0f, 5.0f)}) {
        SCOPED_TRACE(testing::Message() << focus.x << "," << focus.z);
        stones->Show(focus);
        ASSERT_EQ(stones->Shown().size(), home.size());
        for (std::size_t i = 0; i < home.size(); ++i)
            EXPECT_EQ(stones->Shown()[i].Position, home[i].Position);
    }
    EcsWorlds::Destroy();
}

} // namespace
