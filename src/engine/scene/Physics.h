#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>

#include <optional>

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

// A query hit as the game sees it: the point, and the collider, body and scene object hit.
struct RaycastHit {
    glm::vec3 Point {0.0f};
    glm::vec3 Normal {0.0f};
    float Distance = 0.0f;
    Collider* HitCollider = nullptr; // null for a ground area
    Rigidbody* Body = nullptr;       // null for a ground area or a body-less collider
    SceneObject* Object = nullptr;   // the scene object of the body (or of the ground area)
};

// The physics queries of the running scene. Both include trigger colliders; both give nothing
// while no physics scene is active.
class Physics {
public:
    // The nearest hit along a ray, up to maxDistance. Colliders are met where their ground
    // track is; ground areas answer the full 3D ray exactly (the aim ray of the mouse).
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                           float maxDistance, LayerMask mask);
    // One collider overlapping a circle of `radius` around `centre` on the ground plane.
    [[nodiscard]] static std::optional<RaycastHit> OverlapSphere(const glm::vec3& centre, float radius, LayerMask mask);
    // A static ground area on a layer: a rectangle of half size `halfExtents` around `centre`.
    static void AddGroundArea(int layer, const glm::vec3& centre, const glm::vec2& halfExtents);
    // Whether two layers' solid colliders touch (all pairs touch by default).
    static void SetLayerCollision(int layerA, int layerB, bool collide);
};

} // namespace Engine
