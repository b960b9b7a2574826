#pragma once

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Engine {

// Render objects are named by generational handles; a handle whose object was freed (or whose
// slot was reused) is no longer alive and every call on it is ignored.
using MeshHandle = Handle<struct MeshHandleTag>;
using MaterialHandle = Handle<struct MaterialHandleTag>;
using MeshInstanceHandle = Handle<struct MeshInstanceHandleTag>;
using ParticleRendererHandle = Handle<struct ParticleRendererHandleTag>;
using EffectHandle = Handle<struct EffectHandleTag>;

// Colours handed to the renderer are the colours a designer picks (sRGB-encoded, 0..1, alpha
// linear). The renderer shades in linear space and writes through an sRGB framebuffer.
enum class ColorSpace : std::uint8_t { Gamma, Linear };

// A shared surface description; every mesh instance drawn with it is multiplied by BaseColor.
struct MaterialDesc {
    glm::vec4 BaseColor{1.0f};
    // Unlit surfaces show their colour as is (markers, glowing parts).
    bool Unlit = false;
};

// What the game wants drawn for one mesh renderer.
struct MeshInstanceDesc {
    MeshHandle Mesh;
    MaterialHandle Material;
    glm::mat4 World{1.0f};
    // The per-renderer "_Color" tint, multiplied over the material and the vertex colours.
    glm::vec4 Tint{1.0f};
    bool Visible = true;
};

// One particle as the drawing systems write it (40 bytes, uploaded to the GPU as is).
// Rotation is in degrees, applied about Z, then X, then Y (world axes). Size scales the
// particle's local axes; a flat particle uses x and y.
struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 RotationDegrees{0.0f};
    glm::u8vec4 Color{255, 255, 255, 255};
    glm::vec3 Size{1.0f};
};
static_assert(sizeof(Particle) == 40, "Particle is uploaded without repacking");

enum class ParticleShape : std::uint8_t {
    Quad,      // a unit square in the particle's local XY plane, turned by its rotation
    Billboard, // a unit square facing the camera, spun by the z rotation
    Mesh,      // the mesh of ParticleRendererDesc::Mesh, turned and scaled per particle
};

enum class ParticleBlend : std::uint8_t { Alpha, Additive, Opaque };

// One particle renderer: a fixed capacity and a look shared by all its particles.
struct ParticleRendererDesc {
    std::uint32_t MaxParticles = 1000;
    ParticleShape Shape = ParticleShape::Quad;
    MeshHandle Mesh;
    // Optional; its base colour multiplies every particle's colour.
    MaterialHandle Material;
    ParticleBlend Blend = ParticleBlend::Alpha;
    // Quads and billboards: a round sprite with a soft rim instead of a solid square.
    bool SoftEdge = true;
    // Lit particles take the scene lights (meant for meshes); unlit ones show their colour.
    bool Lit = false;
    // Renderers draw in ascending order, creation order among equals.
    int SortOrder = 0;
    // Drawn only where something nearer covers the particle (front faces, meant for meshes):
    // a silhouette that shows a thing through whatever stands in front of it. Give such a
    // renderer a SortOrder after everything that should be able to hide it.
    bool OnlyWhereHidden = false;
    // Alpha-blended particles that still write depth, so the nearer parts of a layered mesh
    // hide its farther parts whatever order they are drawn in (opaque ones always write it).
    bool DepthWrite = false;
};

// The sun: Direction is the direction the light travels, in world space.
struct DirectionalLight {
    glm::vec3 Direction{-0.35f, -1.0f, 0.45f};
    glm::vec3 Color{1.0f, 0.96f, 0.88f};
    float Intensity = 1.0f;
};

// Hemispheric ambient light: surfaces facing up take SkyColor, facing down GroundColor.
struct AmbientLight {
    glm::vec3 SkyColor{0.62f, 0.70f, 0.82f};
    glm::vec3 GroundColor{0.36f, 0.33f, 0.28f};
    float Intensity = 0.55f;
};

// One point light (the light carried by the player); off until enabled.
struct PointLight {
    bool Enabled = false;
    glm::vec3 Position{0.0f, 2.0f, 0.0f};
    glm::vec3 Color{1.0f, 0.85f, 0.6f};
    float Intensity = 1.5f;
    float RangeMeters = 8.0f;
};

// The endless ground plane at y = Height, tiled with a subtle pattern in two colours.
struct GroundDesc {
    bool Enabled = true;
    float Height = 0.0f;
    glm::vec4 Color{0.35f, 0.41f, 0.27f, 1.0f};
    glm::vec4 AccentColor{0.43f, 0.37f, 0.27f, 1.0f};
    float TileSizeMeters = 2.0f;
};

enum class EffectKind : std::uint8_t { ExplosionBurst, LevelUpRing };

// A short-lived effect that plays once at a position and frees itself when done.
struct EffectDesc {
    EffectKind Kind = EffectKind::ExplosionBurst;
    glm::vec3 Position{0.0f};
    glm::vec4 Color{1.0f, 0.55f, 0.15f, 1.0f};
    float Scale = 1.0f;
    float DurationSeconds = 0.8f;
    std::uint32_t Seed = 0;
};

// What one rendered frame cost: counted by the back end as it draws.
struct FrameStats {
    std::uint32_t DrawCalls = 0;
    std::uint32_t MeshBatches = 0;
    std::uint32_t MeshInstances = 0;
    std::uint32_t ParticleBatches = 0;
    std::uint32_t Particles = 0;
    std::uint32_t Effects = 0;
};

// Converts a designer colour channel (sRGB-encoded) to linear light, and back.
[[nodiscard]] float SrgbToLinear(float encoded);
[[nodiscard]] float LinearToSrgb(float linear);
[[nodiscard]] glm::vec4 SrgbToLinear(glm::vec4 color);

// One 0..1 channel in 8 bits: clamped (NaN counts as 0), scaled by 255, rounded half to even.
// Drawing systems pack tens of thousands of colours a frame, so on SSE the rounding is the
// processor's own conversion (the default rounding mode rounds half to even, as nearbyint
// does) rather than a library call.
[[nodiscard]] inline std::uint8_t ToChannel8(float channel)
{
    const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
    const float scaled = clamped * 255.0f;
#if defined(__SSE__)
    return static_cast<std::uint8_t>(_mm_cvtss_si32(_mm_set_ss(scaled)));
#else
    return static_cast<std::uint8_t>(std::nearbyint(scaled));
#endif
}

// Converts a 0..1 colour to 8 bits per channel: clamped, scaled by 255, rounded half to even.
[[nodiscard]] inline glm::u8vec4 ToColor32(glm::vec4 color)
{
    return {ToChannel8(color.r), ToChannel8(color.g), ToChannel8(color.b), ToChannel8(color.a)};
}

} // namespace Engine
