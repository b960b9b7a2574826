#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class Rigidbody;
class SceneObject;

enum class ColliderShape { Circle, Box };

// A collider on the ground plane, part of the body of the nearest Rigidbody at or above its
// object. Circles for characters and items, boxes for areas. Authored before birth.
class Collider : public Component {
public:
    ColliderShape Shape = ColliderShape::Circle;
    float Radius = 0.5f;               // circle
    glm::vec2 HalfExtents {0.5f};      // box, on world x and z
    glm::vec2 Offset {0.0f};           // from the object's position, on x and z
    bool IsTrigger = false;
    int Layer = 0;                     // 0..15

    ~Collider() override;

    [[nodiscard]] bool IsColliderEnabled() const { return _colliderEnabled; }
    void SetColliderEnabled(bool enabled);
    [[nodiscard]] Rigidbody* AttachedBody() const { return _body; }

    // Every active collider of an object and its descendants.
    static void FindActive(SceneObject& root, std::vector<Collider*>& out);
    // Switches every collider of an object and its descendants on or off.
    static void SetAllEnabled(SceneObject& root, bool enabled);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsBridge;
    bool _colliderEnabled = true;
    Rigidbody* _body = nullptr;
    std::uint64_t _fixtureId = 0;
};

} // namespace Engine
