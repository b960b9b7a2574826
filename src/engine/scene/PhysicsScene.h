#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Scene;
class Transform;
struct RaycastHit;

// The physics world of the loaded scene and the way back from its ids to scene components.
// The runtime makes a new one for every scene load; the queries of Physics use the active one.
class PhysicsScene {
public:
    explicit PhysicsScene(Scene& scene);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    [[nodiscard]] PhysicsWorld& World() { return _world; }
    [[nodiscard]] static PhysicsScene* Active() { return s_active; }

    // Moves every body's scene object to where the physics put the body (after the steps of a
    // frame), as a transform follows its body.
    void WriteTransforms();
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);

    void RegisterCollider(ColliderId id, Collider& collider);
    void UnregisterCollider(ColliderId id);
    // Turns a world hit into a scene hit (null parts for ids that no longer map to anything).
    [[nodiscard]] RaycastHit Resolve(const PhysicsHit& hit) const;

private:
    // The collider registered for a world collider, by its slot index: the world reuses its
    // slots, so the table stops growing once the scene has reached its working size.
    struct ColliderEntry {
        ColliderId Id;
        Collider* Component = nullptr;
    };
    [[nodiscard]] Collider* Find(ColliderId id) const;
    // The scene made last and not yet destroyed (inline: every body call asks for it).
    static inline PhysicsScene* s_active = nullptr;
    Scene* _scene;
    PhysicsWorld _world;
    std::vector<ColliderEntry> _colliders;
    // A registered body with what writing its transform needs, so that the write after the
    // physics step reads neither the component nor its object. 24 bytes.
    struct BodyEntry {
        Rigidbody* Component = nullptr;
        BodyId Id;
        Transform* Pose = nullptr;
    };
    std::vector<BodyEntry> _bodies;
};

} // namespace Engine
