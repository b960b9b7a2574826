#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Engine {

enum class BodyKind { Dynamic, Kinematic };

// A physics body on a scene object. It stays on the ground: its height and its yaw are kept,
// it never tips over. Its pose is read and placed directly by the game; a placement carries a
// dynamic body there at the next physics step (or at once when it is kinematic).
class Rigidbody : public Component {
public:
    // Authored before the object is born.
    BodyKind Kind = BodyKind::Dynamic;
    float Mass = 1.0f;
    float LinearDamping = 0.0f;
    float AngularDamping = 0.05f;

    ~Rigidbody() override;

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    // Places the body at a pose (only the yaw of the rotation counts); reads return it until
    // the next physics step.
    void Place(const glm::vec3& position, const glm::quat& rotation);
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
    // An impulse pointing away from `centre` that falls off linearly to zero at `radius`;
    // `upwardsModifier` lowers the centre by that much before the direction is taken.
    void AddExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f);

    [[nodiscard]] bool IsKinematic() const { return Kind == BodyKind::Kinematic; }
    void SetKinematic(bool kinematic);

    // The engine's body id (0 before the body exists in the physics world).
    [[nodiscard]] std::uint64_t BodyId() const { return _bodyId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsBridge;
    std::uint64_t _bodyId = 0;
    // Kept for reads while no physics world runs (tests of pure logic).
    glm::vec3 _position {0.0f};
    glm::quat _rotation {1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _velocity {0.0f};
    float _angularVelocity = 0.0f;
};

} // namespace Engine
