#include "engine/scene/Rigidbody.h"

#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine {

namespace {
glm::quat YawOnly(const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    return Math::Yaw(glm::degrees(std::atan2(forward.x, forward.z)));
}
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake()
{
    _position = GetTransform().Position();
    _rotation = YawOnly(GetTransform().Rotation());
}

void Rigidbody::OnDestroy() {}

glm::vec3 Rigidbody::Position() const { return _position; }
glm::quat Rigidbody::Rotation() const { return _rotation; }

void Rigidbody::Place(const glm::vec3& position, const glm::quat& rotation)
{
    _position = position;
    _rotation = YawOnly(rotation);
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation) { Place(position, rotation); }

glm::vec3 Rigidbody::Velocity() const { return _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) { _velocity = {velocity.x, 0.0f, velocity.z}; }

float Rigidbody::AngularVelocity() const { return _angularVelocity; }

void Rigidbody::SetAngularVelocity(float degreesPerSecond) { _angularVelocity = degreesPerSecond; }

void Rigidbody::AddImpulse(const glm::vec3& impulse)
{
    if (IsKinematic() || !(Mass > 0.0f))
        return;
    SetVelocity(_velocity + impulse / Mass);
}

void Rigidbody::AddExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardsModifier)
{
    const glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = _position - from;
    const float distance = glm::length(away);
    if (!(radius > 0.0f) || distance > radius)
        return;
    const glm::vec3 direction = distance > 1e-6f ? away / distance : glm::vec3(0, 1, 0);
    AddImpulse(direction * strength * (1.0f - distance / radius));
}

void Rigidbody::SetKinematic(bool kinematic)
{
    Kind = kinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (kinematic) {
        _velocity = glm::vec3(0.0f);
        _angularVelocity = 0.0f;
    }
}

} // namespace Engine
