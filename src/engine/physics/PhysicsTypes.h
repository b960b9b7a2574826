#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine {

// Generational handles of the physics world. A handle with Generation 0 is the null handle; a
// handle whose object was destroyed (or whose slot was reused) fails the world's life test.
struct BodyId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] bool IsNull() const { return Generation == 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] bool IsNull() const { return Generation == 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

struct GroundAreaId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] bool IsNull() const { return Generation == 0; }
    friend bool operator==(GroundAreaId, GroundAreaId) = default;
};

// Collision layers 0..15. A mask has bit n set for layer n; bits above 15 are ignored.
using PhysicsLayer = std::uint8_t;
using LayerMask = std::uint32_t;
inline constexpr int LayerCount = 16;
inline constexpr LayerMask AllLayers = 0xFFFFu;
[[nodiscard]] constexpr LayerMask LayerBit(PhysicsLayer layer)
{
    return layer < LayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

// Static bodies never move (walls, bounds); kinematic bodies move only when placed and ignore
// velocities and impulses; dynamic bodies are pushed by contacts, impulses and placements.
enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

// Description of a new body. World coordinates: Y up, the ground is XZ. The body keeps its
// height (Position.y) as given and only the yaw of Rotation (about +Y).
struct BodyDef {
    BodyType Type = BodyType::Dynamic;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Horizontal world units per second; y is ignored.
    glm::vec3 LinearVelocity{0.0f};
    // Slows the body like ground friction would, in 1/s; 0 lets a pushed body slide on.
    float LinearDamping = 0.0f;
    float AngularDamping = 0.0f;
    // Mass in mass units, independent of the colliders' sizes; must be above 0.
    float Mass = 1.0f;
    // Collisions never turn the body about Y (placements and angular velocity still do).
    bool FixedRotation = false;
    // A member of the crowd (the horde): simulated by the world's crowd solver instead of as a
    // rigid body, far cheaper in a jam. It meets other crowd bodies and every other body as any
    // body would, answers the same queries, and takes one circle collider at its centre (a
    // crowd member never turns by contact, as if FixedRotation were set).
    bool Crowd = false;
    // Opaque value handed back with every hit on this body (the owner's handle, say).
    std::uint64_t UserData = 0;
};

enum class ColliderShape { Circle, Box };

// Description of a new collider on a body. Shapes are upright prisms of unbounded height: a
// circle stands for a character's cylinder, a box for an area or a wall.
struct ColliderDef {
    ColliderShape Shape = ColliderShape::Circle;
    // Centre relative to the body, in the body's frame (x and z; y is ignored).
    glm::vec3 Offset{0.0f};
    // Circle radius in world units, above 0.
    float Radius = 0.5f;
    // Box half size along the body's x and z axes, each above 0.
    glm::vec2 HalfExtents{0.5f, 0.5f};
    // A trigger takes part in queries but never collides with anything.
    bool IsTrigger = false;
    bool Enabled = true;
    PhysicsLayer Layer = 0;
    float Friction = 0.2f;
    float Restitution = 0.0f;
};

// A static horizontal rectangle that answers 3D rays exactly (the ground the aim ray hits). It
// has no part in the simulation.
struct GroundAreaDef {
    glm::vec3 Centre{0.0f};
    // Half size along x and z before the yaw turns it, each above 0.
    glm::vec2 HalfExtents{50.0f, 50.0f};
    float YawDegrees = 0.0f;
    PhysicsLayer Layer = 0;
    std::uint64_t UserData = 0;
};

// What a query found. Exactly one of Collider and GroundArea is set.
struct PhysicsHit {
    glm::vec3 Point{0.0f};
    // Surface normal at the hit, horizontal for colliders; (0, 0, 0) for sphere overlaps.
    glm::vec3 Normal{0.0f};
    // Distance along the ray from its origin; 0 for sphere overlaps.
    float Distance = 0.0f;
    BodyId Body;
    ColliderId Collider;
    GroundAreaId GroundArea;
    // The UserData of the body or of the ground area that was hit.
    std::uint64_t UserData = 0;
};

} // namespace Engine

template <>
struct std::hash<Engine::BodyId> {
    std::size_t operator()(Engine::BodyId id) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.Generation} << 32) | id.Index);
    }
};

template <>
struct std::hash<Engine::ColliderId> {
    std::size_t operator()(Engine::ColliderId id) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.Generation} << 32) | id.Index);
    }
};
