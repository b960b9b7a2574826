#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// One mesh vertex (40 bytes). Color is in linear light; primitives are white.
struct MeshVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    glm::vec4 Color{1.0f};
};

// Triangle list geometry, counter-clockwise seen from outside, in a right-handed frame.
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

// One part of a composed model: geometry placed by Transform, painted in Color (sRGB, 0..1).
struct MeshPart {
    const MeshData* Mesh = nullptr;
    glm::mat4 Transform{1.0f};
    glm::vec4 Color{1.0f};
};

// Procedural meshes, centred on the origin unless said otherwise. Sizes below the minimum
// (non-finite, zero or negative) are raised to a tiny positive size; segment counts are clamped.
namespace MeshBuilder {

[[nodiscard]] MeshData Box(glm::vec3 size);
[[nodiscard]] MeshData Sphere(float radius, int segments = 24, int rings = 16);
// Height is the full height along Y, hemispherical caps included.
[[nodiscard]] MeshData Capsule(float radius, float height, int segments = 24);
// Height along Y, centred, with both caps.
[[nodiscard]] MeshData Cylinder(float radius, float height, int segments = 24);
// Base disc at y = 0, apex at y = height.
[[nodiscard]] MeshData Cone(float radius, float height, int segments = 24);
// Flat on the XZ plane, facing +Y.
[[nodiscard]] MeshData Quad(glm::vec2 size);
// Flat on the XZ plane, facing +Y.
[[nodiscard]] MeshData Disc(float radius, int segments = 32);
// Bakes several parts into one mesh, each with its own colour; null parts are skipped.
[[nodiscard]] MeshData Compose(std::span<const MeshPart> parts);

} // namespace MeshBuilder

} // namespace Engine
