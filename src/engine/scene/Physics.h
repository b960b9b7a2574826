#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

// A bit per layer (0..15).
using LayerMask = std::uint32_t;

struct PhysicsHit {
    glm::vec3 Point {0.0f};
    float Distance = 0.0f;
    Collider* HitCollider = nullptr; // null for a ground area
    Rigidbody* Body = nullptr;       // null for a body-less collider or a ground area
    SceneObject* Object = nullptr;   // the body's scene object (or the collider's)
};

// The physics queries of the running scene. Both include trigger colliders.
class Physics {
public:
    // The nearest hit along a ray on the ground plane (the ray's y is ignored, except for
    // ground areas, which answer the full 3D ray exactly).
    [[nodiscard]] static std::optional<PhysicsHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                           float maxDistance, LayerMask mask);
    // One collider overlapping a circle of `radius` around `centre` on the ground plane.
    [[nodiscard]] static std::optional<PhysicsHit> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask);
    // Adds a static ground area on a layer: a rectangle at height `y` between two XZ corners.
    static void AddGroundArea(int layer, const glm::vec2& minimum, const glm::vec2& maximum, float y = 0.0f);
    // Sets whether two layers' solid colliders touch (all pairs touch by default).
    static void SetLayerCollision(int layerA, int layerB, bool collide);
};

} // namespace Engine
