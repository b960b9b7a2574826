#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Scene;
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
    [[nodiscard]] static PhysicsScene* Active();

    // Moves every body's scene object to where the physics put the body (after the steps of a
    // frame), as a transform follows its body.
    void WriteTransforms();
    void RegisterBody(Rigidbody& body);
    void UnregisterBody(Rigidbody& body);

    void RegisterCollider(ColliderId id, Collider& collider) { _colliders[Key(id)] = &collider; }
    void UnregisterCollider(ColliderId id) { _colliders.erase(Key(id)); }
    // Turns a world hit into a scene hit (null parts for ids that no longer map to anything).
    [[nodiscard]] RaycastHit Resolve(const PhysicsHit& hit) const;

private:
    static std::uint64_t Key(ColliderId id) { return (static_cast<std::uint64_t>(id.Generation) << 32) | id.Index; }
    Scene* _scene;
    PhysicsWorld _world;
    std::unordered_map<std::uint64_t, Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
};

} // namespace Engine
