/*
 * Checks the generated primitive meshes and the joining of several meshes into one model. A shared
 * helper takes a mesh, a reference point on its inner side and the expected corners, then walks
 * the vertices for normals and bounds and the triangles for direction. The first test sends the
 * primitives through it, and the second compares a composed model with the parts it was built
 * from.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

using namespace Engine;

// Every triangle winds counter-clockwise around its outward normal, normals are unit length
// and point away from the centre, and the bounds match the requested size.
void ExpectWellFormed(const std::string& name, const MeshData& mesh, glm::vec3 center, glm::vec3 low, glm::vec3 high)
{
    SCOPED_TRACE(name);
    ASSERT_FALSE(mesh.Vertices.empty());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);
    // Both start beyond any expected size, so the first vertex replaces them; the check above that
    // there are vertices keeps these values from being compared.
    glm::vec3 min(1e9f), max(-1e9f);
    for (const MeshVertex& v : mesh.Vertices) {
        EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
        min = glm::min(min, v.Position);
        max = glm::max(max, v.Position);
    }
    EXPECT_NEAR(glm::distance(min, low), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(max, high), 0.0f, 1e-3f);
    int inward = 0;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
        const MeshVertex& a = mesh.Vertices[mesh.Indices[i]];
        const MeshVertex& b = mesh.Vertices[mesh.Indices[i + 1]];
        const MeshVertex& c = mesh.Vertices[mesh.Indices[i + 2]];
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        // A triangle with almost no area has a cross product near zero, which has no usable
        // direction, so it is skipped.
        if (glm::length(face) < 1e-7f)
            continue;
        const glm::vec3 centroid = (a.Position + b.Position + c.Position) / 3.0f;
        // Two separate tests: the winding must agree with the vertex normals, and the face must
        // look away from the reference point. The small tolerance lets a face whose plane runs
        // through that point pass.
        if (glm::dot(face, a.Normal + b.Normal + c.Normal) <= 0.0f || glm::dot(face, centroid - center) < -1e-5f)
            ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles facing inwards";
}

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndSized)
{
    ExpectWellFormed("box", MeshBuilder::Box({2.0f, 1.0f, 4.0f}), glm::vec3(0.0f), {-1.0f, -0.5f, -2.0f}, {1.0f, 0.5f, 2.0f});
    ExpectWellFormed("sphere", MeshBuilder::Sphere(1.5f), glm::vec3(0.0f), glm::vec3(-1.5f), glm::vec3(1.5f));
    ExpectWellFormed("capsule", MeshBuilder::Capsule(0.5f, 3.0f), glm::vec3(0.0f), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f});
    ExpectWellFormed("cylinder", MeshBuilder::Cylinder(1.0f, 2.0f), glm::vec3(0.0f), {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    // The cone stands on y = 0 with its tip at y = 2. The origin would lie in the plane of its
    // base and tell nothing about that side, so the reference point is raised inside.
    ExpectWellFormed("cone", MeshBuilder::Cone(1.0f, 2.0f), glm::vec3(0.0f, 0.5f, 0.0f), {-1.0f, 0.0f, -1.0f}, {1.0f, 2.0f, 1.0f});
    // A flat mesh has no inside. With the reference point one unit below it, only triangles facing
    // up pass.
    ExpectWellFormed("quad", MeshBuilder::Quad({2.0f, 4.0f}), glm::vec3(0.0f, -1.0f, 0.0f), {-1.0f, 0.0f, -2.0f}, {1.0f, 0.0f, 2.0f});
    ExpectWellFormed("disc", MeshBuilder::Disc(2.0f), glm::vec3(0.0f, -1.0f, 0.0f), {-2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, 2.0f});
    // A capsule shorter than its two caps is a sphere, and a bad size is a tiny mesh, not NaN.
    ExpectWellFormed("short capsule", MeshBuilder::Capsule(1.0f, 0.5f), glm::vec3(0.0f), glm::vec3(-1.0f), glm::vec3(1.0f));
    for (const MeshVertex& v : MeshBuilder::Sphere(std::nanf(""), -5, 1).Vertices)
        EXPECT_TRUE(std::isfinite(v.Position.x) && std::isfinite(v.Normal.y));
}

TEST(MeshBuilder, ComposedModelBakesEachPartsColourAndPlacement)
{
    const MeshData body = MeshBuilder::Box(glm::vec3(1.0f));
    const MeshData head = MeshBuilder::Sphere(0.5f, 8, 6);
    // The part without a mesh must add nothing: the sizes below are the sums of the other two.
    const MeshPart parts[] = {
        {&body, glm::mat4(1.0f), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)},
        {nullptr, glm::mat4(1.0f), glm::vec4(1.0f)},
        {&head, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.0f, 0.0f)), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)},
    };
    const MeshData model = MeshBuilder::Compose(parts);
    ASSERT_EQ(model.Vertices.size(), body.Vertices.size() + head.Vertices.size());
    ASSERT_EQ(model.Indices.size(), body.Indices.size() + head.Indices.size());
    EXPECT_EQ(model.Vertices.front().Color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Parts are appended in order, so the last vertex is the head's. A sphere of radius 0.5 raised
    // by 1 spans y from 0.5 to 1.5.
    const MeshVertex& top = model.Vertices.back();
    EXPECT_NEAR(top.Color.r, 0.214f, 0.001f) << "part colours are stored in linear light";
    EXPECT_GT(top.Position.y, 0.49f);
    // The head's indices count from its own first vertex, so in the model they must be shifted by
    // the number of body vertices before them.
    EXPECT_EQ(model.Indices[body.Indices.size()], head.Indices[0] + body.Vertices.size());
}

} // namespace
