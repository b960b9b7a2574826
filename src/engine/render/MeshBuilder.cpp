// Round shapes are all made by one lathe: a profile of (radius, height) points revolved about
// Y, with its own normals so that spheres and capsules shade smoothly while cylinder and cone
// caps stay sharp. Seams duplicate vertices instead of sharing them, which keeps the code simple
// and costs a few vertices per mesh that is built once.
#include "engine/render/MeshBuilder.h"

#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::MeshBuilder {

namespace {

// Generates triangle meshes on the CPU and appends them to a MeshData. Each public shape first
// forces its sizes and counts into a usable range, then builds its surface from Lathe, Cap or
// Face, which add white vertices with unit normals and offset their indices by what the mesh
// already holds. Triangles wind counterclockwise seen from the side their normals point to, so the
// order of profile points and face axes matters. Compose merges finished meshes into one and bakes
// in their transforms and colours.
constexpr float MinimumSize = 1.0e-4f;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// One point of the outline, with its normal split into an outward and an upward part. Lathe
// normalizes the normal, so only its direction counts, but it must not be zero.
struct ProfilePoint {
    float Radius;
    float Height;
    float NormalRadial;
    float NormalHeight;
};

// Zero, negative, infinite and NaN sizes all become MinimumSize, which keeps later normalizations
// away from zero-length vectors.
float Positive(float value)
{
    return std::isfinite(value) && value > MinimumSize ? value : MinimumSize;
}

// The minimum keeps shapes closed and divisions by the count valid; 2 requested with a minimum of
// 3 gives 3, and 1000 gives 256.
int Segments(int requested, int minimum)
{
    return std::clamp(requested, minimum, 256);
}

// Angle 0 points along +Z and a quarter turn along +X. Normals go through it too, with their
// radial part as the radius.
glm::vec3 Around(float angle, float radius, float height)
{
    return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

// The profile must run from bottom to top, or the triangles face inward. Each point becomes a ring
// of segments + 1 vertices, the last repeating the first position; a two-point profile with 3
// segments gives 8 vertices and 18 indices.
void Lathe(MeshData& mesh, std::span<const ProfilePoint> profile, int segments)
{
    const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& point : profile) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 normal = Around(angle, point.NormalRadial, point.NormalHeight);
            mesh.Vertices.push_back({Around(angle, point.Radius, point.Height), glm::normalize(normal), glm::vec4(1.0f)});
        }
    }
    // Written as ring + 1 < size because size - 1 would wrap around for an empty profile.
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // With 3 segments a ring has 4 columns, so ring 1, i 2 in an empty mesh gives a = 6
            // and b = 10, and the triangles 6, 7, 10 and 7, 11, 10.
            const std::uint32_t a = first + ring * columns + i;
            const std::uint32_t b = a + columns;
            mesh.Indices.insert(mesh.Indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

// Adds its own centre and rim vertices with a flat normal instead of reusing the lathe's, which is
// what keeps the edge sharp.
void Cap(MeshData& mesh, float radius, float height, bool facingUp, int segments)
{
    const auto center = static_cast<std::uint32_t>(mesh.Vertices.size());
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    mesh.Vertices.push_back({glm::vec3(0.0f, height, 0.0f), normal, glm::vec4(1.0f)});
    for (int i = 0; i <= segments; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(segments);
        mesh.Vertices.push_back({Around(angle, radius, height), normal, glm::vec4(1.0f)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t rim = center + 1 + i;
        // Angles run from +Z towards +X, which is counterclockwise from above; the lower cap swaps
        // two indices to face down.
        if (facingUp)
            mesh.Indices.insert(mesh.Indices.end(), {center, rim, rim + 1});
        else
            mesh.Indices.insert(mesh.Indices.end(), {center, rim + 1, rim});
    }
}

// A rectangle centred at center spanned by the half-extents u and v, facing along u x v.
void Face(MeshData& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v)
{
    const auto first = static_cast<std::uint32_t>(mesh.Vertices.size());
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    // The corners go round counterclockwise as seen from the tip of n, so both triangles can fan
    // out from the first one.
    for (const glm::vec3 corner : {center - u - v, center + u - v, center + u + v, center - u + v})
        mesh.Vertices.push_back({corner, n, glm::vec4(1.0f)});
    mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Rings of a hemisphere of the given radius centred at centerHeight, from angle phi0 to phi1.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float radius, float centerHeight, float phi0, float phi1, int rings)
{
    // Both end angles are included, giving rings + 1 points. An angle of -pi/2 is the bottom pole,
    // 0 the equator and pi/2 the top; rings must not be 0.
    for (int k = 0; k <= rings; ++k) {
        const float phi = phi0 + (phi1 - phi0) * static_cast<float>(k) / static_cast<float>(rings);
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        profile.push_back({radius * c, centerHeight + radius * s, c, s});
    }
}

} // namespace

// Six separate faces, 24 vertices in all, so that each corner has one normal per side.
MeshData Box(glm::vec3 size)
{
    const glm::vec3 h(Positive(size.x) * 0.5f, Positive(size.y) * 0.5f, Positive(size.z) * 0.5f);
    const glm::vec3 x(h.x, 0.0f, 0.0f);
    const glm::vec3 y(0.0f, h.y, 0.0f);
    const glm::vec3 z(0.0f, 0.0f, h.z);
    MeshData mesh;
    Face(mesh, x, y, z);
    // The axes swap places here because z cross y points along -x; each pair is ordered so that
    // the face looks outward.
    Face(mesh, -x, z, y);
    Face(mesh, y, z, x);
    Face(mesh, -y, x, z);
    Face(mesh, z, x, y);
    Face(mesh, -z, y, x);
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings)
{
    const float half = std::numbers::pi_v<float> * 0.5f;
    std::vector<ProfilePoint> profile;
    // Sweeping from pole to pole in one go yields the full sphere rather than a half.
    AppendHemisphere(profile, Positive(radius), 0.0f, -half, half, Segments(rings, 2));
    MeshData mesh;
    Lathe(mesh, profile, Segments(segments, 3));
    return mesh;
}

// The height includes both round ends: radius 0.5 and height 2 leave a straight part of 1, with
// the ends centred at -0.5 and 0.5. If the height is less than twice the radius, the straight part
// is 0 and the result is a sphere of that radius, taller than asked.
MeshData Capsule(float radius, float height, int segments)
{
    const float r = Positive(radius);
    const float straight = std::max(Positive(height) - 2.0f * r, 0.0f);
    const float half = std::numbers::pi_v<float> * 0.5f;
    const int rings = std::max(Segments(segments, 3) / 4, 2);
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, r, -straight * 0.5f, -half, 0.0f, rings);
    // The lower half ends and the upper half begins at the equator with the same outward normal,
    // so the band Lathe puts between them forms the straight wall.
    AppendHemisphere(profile, r, straight * 0.5f, 0.0f, half, rings);
    MeshData mesh;
    Lathe(mesh, profile, Segments(segments, 3));
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments)
{
    const float r = Positive(radius);
    const float h = Positive(height) * 0.5f;
    const int n = Segments(segments, 3);
    const ProfilePoint side[] = {{r, -h, 1.0f, 0.0f}, {r, h, 1.0f, 0.0f}};
    MeshData mesh;
    Lathe(mesh, side, n);
    Cap(mesh, r, h, true, n);
    Cap(mesh, r, -h, false, n);
    return mesh;
}

// Stands with its base at height 0 and its tip at the full height, unlike the cylinder, which is
// centred on the origin.
MeshData Cone(float radius, float height, int segments)
{
    const float r = Positive(radius);
    const float h = Positive(height);
    const int n = Segments(segments, 3);
    // The side runs along (-r, h), so (h, r) is perpendicular to it: radius 3 and height 4 give
    // the normal (0.8, 0.6).
    const glm::vec2 slope = glm::normalize(glm::vec2(h, r));
    const ProfilePoint side[] = {{r, 0.0f, slope.x, slope.y}, {0.0f, h, slope.x, slope.y}};
    MeshData mesh;
    Lathe(mesh, side, n);
    Cap(mesh, r, 0.0f, false, n);
    return mesh;
}

// Lies flat in the XZ plane and faces up, since z cross x is +y; size.y is its length along Z.
MeshData Quad(glm::vec2 size)
{
    MeshData mesh;
    Face(mesh, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, Positive(size.y) * 0.5f), glm::vec3(Positive(size.x) * 0.5f, 0.0f, 0.0f));
    return mesh;
}

MeshData Disc(float radius, int segments)
{
    MeshData mesh;
    Cap(mesh, Positive(radius), 0.0f, true, Segments(segments, 3));
    return mesh;
}

// Parts without a mesh are skipped, and no parts at all give an empty model. Part colours are
// taken as sRGB, clamped to 0 to 1, made linear and multiplied into the vertex colours.
MeshData Compose(std::span<const MeshPart> parts)
{
    MeshData model;
    for (const MeshPart& part : parts) {
        if (part.Mesh == nullptr)
            continue;
        const auto offset = static_cast<std::uint32_t>(model.Vertices.size());
        // Keeps normals perpendicular under uneven scaling; the part's transform must be
        // invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.Transform)));
        const glm::vec4 color = SrgbToLinear(glm::clamp(part.Color, 0.0f, 1.0f));
        for (const MeshVertex& vertex : part.Mesh->Vertices) {
            const glm::vec3 position(part.Transform * glm::vec4(vertex.Position, 1.0f));
            const glm::vec3 normal = glm::normalize(normalMatrix * vertex.Normal);
            model.Vertices.push_back({position, normal, vertex.Color * color});
        }
        // Indices shift by the vertices already present: after a 24-vertex box, index 0 of the
        // next part becomes 24.
        for (const std::uint32_t index : part.Mesh->Indices)
            model.Indices.push_back(index + offset);
    }
    return model;
}

} // namespace Engine::MeshBuilder
