#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

// A runtime drawing headless through its graphics service, with a camera at the origin looking
// along +Z, where the tests put their renderers.
struct Rig {
    HeadlessRenderer Renderer;
    Graphics Drawing {Renderer};
    Runtime Game;
    MeshHandle Box;

    Rig()
    {
        Game.SetService(&Drawing);
        Box = Drawing.Mesh("box", [] { return MeshBuilder::Box(glm::vec3(1.0f)); });
        SceneObject& camera = Game.GetScene().CreateObject("Camera");
        camera.AddComponent<SceneCamera>();
        Game.GetScene().Birth(camera);
    }

    SceneObject& Renderer3D(const std::string& name, float x, std::string_view seenAs)
    {
        SceneObject& object = Game.GetScene().CreateObject(name);
        object.GetTransform().SetPosition(glm::vec3(x, 0.0f, 10.0f));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.Mesh = Box;
        renderer.SeenAs = seenAs;
        Game.GetScene().Birth(object);
        return object;
    }

    std::uint32_t Drawn()
    {
        Drawing.Draw(0.0f);
        return Renderer.LastFrame().MeshInstances;
    }

    std::vector<SeenThing> Seen() const
    {
        std::vector<SeenThing> seen;
        Drawing.CollectSeen(seen);
        return seen;
    }
};

// A renderer's instance is drawn while its object is active and the renderer enabled; shown
// again, it is drawn at the pose its object has then, and a destroyed one is gone.
TEST(SceneRenderers, AnInstanceIsDrawnWhileItsRendererIsActiveAndEnabled)
{
    Rig rig;
    SceneObject& a = rig.Renderer3D("a", 0.0f, "");
    SceneObject& b = rig.Renderer3D("b", 1.0f, "");
    EXPECT_EQ(rig.Drawn(), 2u);

    a.GetComponent<MeshRenderer>()->SetEnabled(false);
    b.SetActive(false);
    EXPECT_EQ(rig.Drawn(), 0u);

    a.GetTransform().SetPosition(glm::vec3(-4.0f, 0.0f, 10.0f));
    a.GetComponent<MeshRenderer>()->SetEnabled(true);
    b.SetActive(true);
    EXPECT_EQ(rig.Drawn(), 2u);
    FrameData frame;
    rig.Renderer.World().PrepareFrame(frame);
    ASSERT_EQ(frame.Meshes.size(), 1u);
    ASSERT_EQ(frame.Meshes[0].Instances.size(), 2u);
    EXPECT_FLOAT_EQ(frame.Meshes[0].Instances[0].World[3].x, -4.0f) << "shown at the pose it has when shown";

    rig.Game.GetScene().Destroy(a);
    rig.Game.Frame(VostremarTest::FrameSeconds);
    EXPECT_EQ(rig.Drawn(), 1u);
}

// Onlookers (the bot) read what the drawing shows by its label: equal labels are one text, an
// empty or cleared label is not seen, and a text read from a frame stays readable after the
// renderer that showed it is gone.
TEST(SceneRenderers, LabelledRenderersAreSeenByTheirSharedText)
{
    Rig rig;
    SceneObject& first = rig.Renderer3D("first", -1.0f, "enemy");
    rig.Renderer3D("second", 1.0f, std::string("ene") + "my");
    rig.Renderer3D("scenery", 0.0f, "");
    SceneObject& cleared = rig.Renderer3D("cleared", 0.5f, "player");
    cleared.GetComponent<MeshRenderer>()->SeenAs.clear();
    EXPECT_TRUE(cleared.GetComponent<MeshRenderer>()->SeenAs.empty());
    EXPECT_EQ(cleared.GetComponent<MeshRenderer>()->SeenAs.str(), "");

    const std::vector<SeenThing> seen = rig.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(*seen[0].Kind, "enemy");
    EXPECT_EQ(seen[0].Kind, seen[1].Kind) << "one text for every renderer with the same label";
    EXPECT_EQ(rig.Drawing.SeenBound(), 4u);

    const std::string* kind = seen[0].Kind;
    rig.Game.GetScene().Destroy(first);
    rig.Game.Frame(VostremarTest::FrameSeconds);
    EXPECT_EQ(*kind, "enemy");
    EXPECT_EQ(rig.Seen().size(), 1u);
}

} // namespace
