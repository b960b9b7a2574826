#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/PhysicsScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// A physics body on a scene object. It stays on the ground: its height and its yaw are kept,
// it never tips over. Its pose is read and placed directly by the game; a placement carries a
// dynamic body there at the next physics step (a kinematic one moves at once). Without a
// physics scene (pure logic tests) the body keeps its pose and velocity itself.
class Rigidbody : public Component {
public:
    // Authored before the object is born.
    BodyType Kind = BodyType::Dynamic;
    float Mass = 1.0f;
    float LinearDamping = 0.0f;
    float AngularDamping = 0.05f;
    // A member of the crowd (see BodyDef::Crowd): for the many characters of a horde.
    bool Crowd = false;

    ~Rigidbody() override;

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    // Position() and Rotation() in one call (the per-frame pose copies read every body).
    // Inline, as is Place: the copies call both for every body, several times a frame.
    void ReadPose(glm::vec3& position, glm::quat& rotation) const
    {
        if (const PhysicsWorld* world = World()) {
            world->GetPose(_id, position, rotation);
            return;
        }
        position = _position;
        rotation = _rotation;
    }
    // Places the body at a pose (only the yaw of the rotation counts).
    void Place(const glm::vec3& position, const glm::quat& rotation)
    {
        if (PhysicsWorld* world = World()) {
            world->SetPose(_id, position, rotation);
            return;
        }
        PlaceWithoutWorld(position, rotation);
    }
    // Moves the body there at once, without crossing the space between (spawns, revives).
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    // Linear velocity in world units per second (its y is always 0).
    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Turning speed about the vertical, degrees per second.
    [[nodiscard]] float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // An instantaneous change of momentum (ignored by kinematic bodies).
    void AddImpulse(const glm::vec3& impulse);
    // An impulse away from `centre`, falling off linearly to zero at `radius`.
    void AddExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f);

    [[nodiscard]] bool IsKinematic() const { return Kind == BodyType::Kinematic; }
    void SetKinematic(bool kinematic);

    [[nodiscard]] BodyId Id() const { return _id; }
    // Creates the body now if it does not exist yet (colliders attach to it).
    BodyId EnsureBody();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    [[nodiscard]] PhysicsWorld* World() const
    {
        PhysicsScene* scene = PhysicsScene::Active();
        return scene && !_id.IsNull() ? &scene->World() : nullptr;
    }
    void PlaceWithoutWorld(const glm::vec3& position, const glm::quat& rotation);
    BodyId _id;
    std::size_t _registeredAt = 0; // place in the physics scene's body list while registered
    glm::vec3 _position {0.0f};
    glm::quat _rotation {1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _velocity {0.0f};
    float _angularVelocity = 0.0f;
};

} // namespace Engine
