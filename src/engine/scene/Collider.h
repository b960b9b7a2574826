#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Rigidbody;
class SceneObject;

// A collider on the ground plane, part of the body of the nearest Rigidbody at or above its
// object (a static body of its own when there is none). Circles for characters and items,
// boxes for areas. Authored before birth.
class Collider : public Component {
public:
    ColliderShape Shape = ColliderShape::Circle;
    float Radius = 0.5f;          // circle
    glm::vec2 HalfExtents {0.5f}; // box, on x and z
    bool IsTrigger = false;
    int Layer = 0;                // 0..15

    ~Collider() override;

    [[nodiscard]] bool IsColliderEnabled() const { return _colliderEnabled; }
    void SetColliderEnabled(bool enabled);
    [[nodiscard]] Rigidbody* AttachedBody() const { return _body; }
    [[nodiscard]] ColliderId Id() const { return _id; }

    // Every enabled collider of an object and its descendants (active objects only).
    static void FindActive(SceneObject& root, std::vector<Collider*>& out);
    // Switches every collider of an object and its descendants on or off.
    static void SetAllEnabled(SceneObject& root, bool enabled);
    // Attaches the collider to its body in the physics world (idempotent).
    void Attach();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _colliderEnabled = true;
    Rigidbody* _body = nullptr;
    BodyId _staticBody;
    ColliderId _id;
};

} // namespace Engine
