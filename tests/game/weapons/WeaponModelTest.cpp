// The weapons' procedural models: shapes laid the way their names say, every model ending at
// its muzzle and unlike the others, and one shared mesh per weapon kind wherever it is shown.
#include "game/weapons/WeaponModel.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameWeapons.h"
#include "game/core/WeaponModelExtent.h"
#include "game/weapons/WeaponContent.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

struct Box {
    glm::vec3 Min {INFINITY};
    glm::vec3 Max {-INFINITY};
};

Box BoundsOf(const Engine::MeshData& mesh)
{
    Box box;
    for (const Engine::MeshVertex& vertex : mesh.Vertices) {
        box.Min = glm::min(box.Min, vertex.Position);
        box.Max = glm::max(box.Max, vertex.Position);
    }
    return box;
}

// Round shapes are polygons: across their flats they are up to 3 % short of their scale.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], std::max(0.002f, 0.03f * std::abs(expected[i]))) << what << " axis " << i;
}

TEST(WeaponModel, EachShapeFillsItsScaleAlongTheRightAxes)
{
    struct Case {
        PartShape Shape;
        glm::vec3 Scale;
        glm::vec3 Rotation;
        glm::vec3 Size; // of the bounds
    };
    const Case cases[] = {
        {PartShape::Box, {0.1f, 0.2f, 0.3f}, {0, 0, 0}, {0.1f, 0.2f, 0.3f}},
        {PartShape::Cylinder, {0.1f, 0.6f, 0.1f}, {0, 0, 0}, {0.1f, 0.6f, 0.1f}},   // upright
        {PartShape::Rod, {0.1f, 0.2f, 0.8f}, {0, 0, 0}, {0.1f, 0.2f, 0.8f}},        // along z
        {PartShape::Rod, {0.24f, 0.24f, 0.1f}, {0, 90, 0}, {0.1f, 0.24f, 0.24f}},   // turned to x: a drum
        {PartShape::Cone, {0.2f, 0.2f, 0.5f}, {0, 0, 0}, {0.2f, 0.2f, 0.5f}},
        {PartShape::Box, {0.1f, 0.4f, 0.1f}, {0, 0, 90}, {0.4f, 0.1f, 0.1f}},       // rolled about z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Shape));
        WeaponModelDefinition model;
        model.Parts.push_back({"part", c.Shape, {1.0f, 2.0f, 3.0f}, c.Scale, c.Rotation, {1, 1, 1, 1}});
        const Box box = BoundsOf(ComposeWeaponModel(model));
        ExpectNear(box.Max - box.Min, c.Size, "size");
        ExpectNear(0.5f * (box.Max + box.Min), {1.0f, 2.0f, 3.0f}, "centre");
    }
    // A cone's tip points forward: its front end is a point, its back a full disc.
    WeaponModelDefinition cone;
    cone.Parts.push_back({"tip", PartShape::Cone, {0, 0, 0}, {0.2f, 0.2f, 1.0f}, {0, 0, 0}, {1, 1, 1, 1}});
    float widestAtFront = 0.0f;
    for (const Engine::MeshVertex& vertex : ComposeWeaponModel(cone).Vertices)
        if (vertex.Position.z > 0.49f)
            widestAtFront = std::max(widestAtFront, std::abs(vertex.Position.x));
    EXPECT_LT(widestAtFront, 0.01f);
}

TEST(WeaponModel, EveryShippedModelEndsAtItsMuzzleAndLooksLikeNoOther)
{
    const auto weapons = LoadWeaponContent(VOSTREMAR_SOURCE_DIR "/content");
    ASSERT_EQ(weapons.size(), 12u);
    std::set<std::tuple<std::size_t, int, int, int>> seen;
    for (const WeaponDefinition& weapon : weapons) {
        SCOPED_TRACE(weapon.Class);
        const Engine::MeshData mesh = ComposeWeaponModel(weapon.Model);
        const Box box = BoundsOf(mesh);
        const glm::vec3 muzzle = weapon.Model.Muzzle;
        // Shots leave from the front of the gun: no barrel stops short, none runs far past.
        EXPECT_GE(box.Max.z, muzzle.z - 0.03f) << "the muzzle floats in front of the model";
        EXPECT_LE(box.Max.z, muzzle.z + 0.15f) << "the model reaches far past its muzzle";
        EXPECT_GT(muzzle.x, box.Min.x);
        EXPECT_LT(muzzle.x, box.Max.x);
        EXPECT_GT(muzzle.y, box.Min.y);
        EXPECT_LT(muzzle.y, box.Max.y);
        // A gun is longer than it is wide; each has a body behind the muzzle.
        EXPECT_GT(box.Max.z - box.Min.z, 2.0f * (box.Max.x - box.Min.x));
        EXPECT_GE(weapon.Model.Parts.size(), 6u) << "barrel, body, grip and the parts that say what it is";
        // Compared by size (to a centimetre) and vertex count: no two share a model.
        const glm::ivec3 size = glm::ivec3(glm::round((box.Max - box.Min) * 100.0f));
        EXPECT_TRUE(seen.insert({mesh.Vertices.size(), size.x, size.y, size.z}).second) << "looks like another";
    }
}

// The weapon catalogue as the game makes it, with a graphics service that draws nothing.
struct DrawnCatalogue {
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
    Engine::Runtime Runtime;
    GameWeapons* Weapons = nullptr;

    DrawnCatalogue()
    {
        Runtime.SetService(&Graphics);
        Weapons = CreateGameWeapons(Runtime.GetScene(), VostremarTest::ShippedContent().Weapons, nullptr).GetComponent<GameWeapons>();
        Runtime.GetScene().BirthPending();
    }
    ~DrawnCatalogue() { EcsWorlds::Destroy(); }
};

Engine::MeshRenderer* RendererOf(Engine::SceneObject& copy)
{
    std::vector<Engine::MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    EXPECT_EQ(renderers.size(), 1u) << "one draw per copy, however many parts";
    return renderers.empty() ? nullptr : renderers.front();
}

TEST(WeaponModel, CopiesOfAWeaponShareOneMeshAndKeepTheAuthoredMountPoints)
{
    DrawnCatalogue catalogue;
    Engine::Scene& scene = catalogue.Runtime.GetScene();
    std::set<std::uint32_t> meshes; // mesh indices
    for (BaseWeapon* weapon : catalogue.Weapons->AllWeapons) {
        SCOPED_TRACE(weapon->Object().Name());
        Engine::SceneObject& inHand = scene.Instantiate(weapon->SceneObject);
        Engine::SceneObject& onCrate = scene.Instantiate(weapon->SceneObject);
        Engine::MeshRenderer* first = RendererOf(inHand);
        Engine::MeshRenderer* second = RendererOf(onCrate);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->Mesh, second->Mesh);
        EXPECT_EQ(first->SharedMaterial, second->SharedMaterial) << "colours are the mesh's own";
        meshes.insert(first->Mesh.Index);
        EXPECT_EQ(inHand.GetTransform().LocalPosition(), weapon->WeaponRecord.Offset);
        Engine::SceneObject* source = nullptr;
        Engine::SceneObject* look = nullptr;
        for (Engine::SceneObject* child : inHand.Children()) {
            if (child->Name() == "source")
                source = child;
            if (child->GetComponent<WeaponModelExtent>())
                look = child;
        }
        ASSERT_NE(source, nullptr);
        ASSERT_NE(look, nullptr);
        const auto* extent = look->GetComponent<WeaponModelExtent>();
        EXPECT_GE(extent->Max.z, source->GetTransform().LocalPosition().z - 0.03f) << "extent covers the barrel";
        EXPECT_LT(extent->Min.z, 0.0f) << "and the body behind the grip";
    }
    EXPECT_EQ(meshes.size(), catalogue.Weapons->AllWeapons.size()) << "a mesh per weapon kind";
}

} // namespace
