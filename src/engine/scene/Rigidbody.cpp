// Every operation goes to the physics world when the scene has one; otherwise the component
// keeps its own pose and velocity, so pure game-logic tests can run without a world.
#include "engine/scene/Rigidbody.h"

#include "engine/scene/Collider.h"
#include "engine/scene/Math.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine {

namespace {
// Keeps the heading and drops pitch and roll by flattening the forward vector. A forward of (1, 0,
// 0) gives atan2(1, 0), a yaw of 90 degrees, matching Math::Yaw.
glm::quat YawOnly(const glm::quat& rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // A forward pointing straight up or down has no heading, and tiny x and z would give an
    // arbitrary one, so the identity is used.
    if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    return Math::Yaw(glm::degrees(std::atan2(forward.x, forward.z)));
}
} // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake()
{
    // The pose is stored first because EnsureBody builds the body from these fields.
    _position = GetTransform().Position();
    _rotation = YawOnly(GetTransform().Rotation());
    EnsureBody();
    Object().ForEachComponentInChildren<Collider>(
        [this](Collider& collider) {
            // A collider below that already belongs to another body is left to that body.
            if (collider.AttachedBody() == this || !collider.AttachedBody())
                collider.Attach();
        },
        true);
}

// Can be called repeatedly: an existing body is returned as it is, and without an active physics
// scene the id stays null, so a later call can still create it.
BodyId Rigidbody::EnsureBody()
{
    PhysicsScene* scene = PhysicsScene::Active();
    if (!_id.IsNull() || !scene)
        return _id;
    BodyDef def;
    def.Type = Kind;
    def.Position = _position;
    def.Rotation = _rotation;
    def.LinearDamping = LinearDamping;
    def.AngularDamping = AngularDamping;
    // A mass of zero or less is replaced by 1 for the world body; the Mass field itself is
    // unchanged.
    def.Mass = Mass > 0.0f ? Mass : 1.0f;
    def.FixedRotation = true;
    def.Crowd = Crowd;
    // Lets PhysicsScene::Resolve get from a hit back to this object.
    def.UserData = Object().Handle().Packed();
    _id = scene->World().CreateBody(def);
    // Must follow the assignment of _id, because RegisterBody copies it into its list.
    if (!_id.IsNull())
        scene->RegisterBody(*this);
    return _id;
}

void Rigidbody::OnDestroy()
{
    if (PhysicsWorld* world = World()) {
        world->DestroyBody(_id);
        // The list finds the entry by component and not by body id, so it can be removed after the
        // world body is destroyed.
        PhysicsScene::Active()->UnregisterBody(*this);
    }
    _id = {};
}

glm::vec3 Rigidbody::Position() const
{
    const PhysicsWorld* world = World();
    return world ? world->GetPosition(_id) : _position;
}

glm::quat Rigidbody::Rotation() const
{
    const PhysicsWorld* world = World();
    return world ? world->GetRotation(_id) : _rotation;
}

// Writes only the component's own pose and does not touch a world body.
void Rigidbody::PlaceWithoutWorld(const glm::vec3& position, const glm::quat& rotation)
{
    _position = position;
    _rotation = YawOnly(rotation);
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation)
{
    if (PhysicsWorld* world = World()) {
        // A kinematic body moves directly; switch for the move and back.
        const BodyType kind = world->GetBodyType(_id);
        // The previous type was read from the world, so the last step restores exactly that; Kind
        // is not involved.
        world->SetBodyType(_id, BodyType::Kinematic);
        world->SetPose(_id, position, rotation);
        world->SetBodyType(_id, kind);
        return;
    }
    _position = position;
    _rotation = YawOnly(rotation);
}

glm::vec3 Rigidbody::Velocity() const
{
    const PhysicsWorld* world = World();
    return world ? world->GetLinearVelocity(_id) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity)
{
    if (PhysicsWorld* world = World())
        world->SetLinearVelocity(_id, velocity);
    else if (!IsKinematic())
        _velocity = {velocity.x, 0.0f, velocity.z};
}

float Rigidbody::AngularVelocity() const
{
    const PhysicsWorld* world = World();
    // The world works in radians per second and the component in degrees, so pi about Y reads as
    // 180.
    return world ? glm::degrees(world->GetAngularVelocity(_id).y) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond)
{
    if (PhysicsWorld* world = World())
        world->SetAngularVelocity(_id, {0.0f, glm::radians(degreesPerSecond), 0.0f});
    else if (!IsKinematic())
        _angularVelocity = degreesPerSecond;
}

void Rigidbody::AddImpulse(const glm::vec3& impulse)
{
    if (PhysicsWorld* world = World()) {
        world->AddImpulse(_id, impulse);
        return;
    }
    // The speed change is impulse over mass: 10 on a mass of 2 adds 5. The mass test also prevents
    // a division by zero.
    if (!IsKinematic() && Mass > 0.0f)
        SetVelocity(_velocity + impulse / Mass);
}

// Without a world the push lies in the ground plane and fades linearly to zero at the radius:
// strength 10, radius 4 and distance 1 give 10 * (1 - 1/4) = 7.5. The upwards modifier matters
// only to the world.
void Rigidbody::AddExplosionImpulse(float strength, const glm::vec3& centre, float radius, float upwardsModifier)
{
    if (PhysicsWorld* world = World()) {
        world->AddExplosionImpulse(_id, strength, centre, radius, upwardsModifier);
        return;
    }
    const glm::vec3 away = _position - centre;
    const float distance = glm::length(glm::vec2(away.x, away.z));
    // Written as a negated test so that a NaN radius is rejected too.
    if (!(radius > 0.0f) || distance >= radius)
        return;
    // At the very centre there is no direction to push in, so the zero vector avoids a division by
    // zero and gives no impulse.
    const glm::vec3 direction = distance > 1e-6f ? glm::vec3(away.x, 0.0f, away.z) / distance : glm::vec3(0.0f);
    AddImpulse(direction * strength * (1.0f - distance / radius));
}

void Rigidbody::SetKinematic(bool kinematic)
{
    // Stored even without a world, so a body created later by EnsureBody starts with this type.
    Kind = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (PhysicsWorld* world = World()) {
        world->SetBodyType(_id, Kind);
        return;
    }
    // SetVelocity ignores kinematic bodies, so an old speed left here could not be cleared and
    // would return with the switch back to dynamic.
    if (kinematic) {
        _velocity = glm::vec3(0.0f);
        _angularVelocity = 0.0f;
    }
}

} // namespace Engine
