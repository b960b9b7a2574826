// The world, its sub-steps and the placement drive.
//
// Placing a dynamic body by teleporting it (b2Body::SetTransform) every frame is what the game's
// bridge would naturally do, but a crowd that is teleported into itself resolves deep overlaps in
// the position solver and costs many times more than one that is driven by velocities. So a
// placement is kept aside and, before the next sub-step, turned into the velocity that carries the
// body exactly to the placed pose in that sub-step (allowing for damping), added to the velocity
// it already has. After the sub-step only what is left of that drive along its direction is taken
// away, at most all of it: a body that walked freely loses the drive, a body that the crowd
// stopped keeps no backward velocity, and knock-backs keep acting throughout.

#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {

namespace {

// Box2D's recommended velocity iterations; one position iteration fewer than its default costs
// about a tenth less in a jammed crowd of thousands (bench/PhysicsBench) without loosening it.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 2;
// A placement whose drive would go past Box2D's per-step limits is made directly instead.
constexpr float DrivableTranslation = 0.9f * b2_maxTranslation;
constexpr float DrivableRotation = 0.9f * b2_maxRotation;

// The sub-step count for a frame: a frame of exactly k sub-steps must not become k + 1
// through rounding.
int SubStepCount(float seconds)
{
    const float steps = seconds / PhysicsWorld::MaximumSubStepSeconds;
    return std::max(1, static_cast<int>(std::ceil(steps - 1e-4f)));
}

} // namespace

float PlaneAngleOf(glm::quat rotation)
{
    // A pure yaw, as every pose read back from a body is, needs no rotated axis.
    if (rotation.x == 0.0f && rotation.z == 0.0f && (rotation.y != 0.0f || rotation.w != 0.0f))
        return -2.0f * std::atan2(rotation.y, rotation.w);
    const float lengthSquared = glm::dot(rotation, rotation);
    if (lengthSquared > 0.0f)
        rotation = rotation * (1.0f / std::sqrt(lengthSquared));
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    if (forward.x * forward.x + forward.z * forward.z > 1e-12f)
        return -std::atan2(forward.x, forward.z);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return -std::atan2(-right.z, right.x);
}

glm::quat YawRotationOf(float planeAngle)
{
    return glm::angleAxis(-planeAngle, glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::quat YawRotationOf(const PhysicsBodySlot& slot, float planeAngle)
{
    ReadConversionMemo& memo = slot.ReadMemo;
    const auto bits = std::bit_cast<std::uint32_t>(planeAngle);
    if (!slot.ReadMemoKnown || memo.AngleBits != bits) {
        memo.Rotation = YawRotationOf(planeAngle);
        memo.AngleBits = bits;
        slot.ReadMemoKnown = true;
    }
    return memo.Rotation;
}

float PlaneAngleOf(const PhysicsBodySlot& slot, glm::quat rotation)
{
    PlaceConversionMemo& memo = slot.PlaceMemo;
    const std::array<std::uint32_t, 4> bits{std::bit_cast<std::uint32_t>(rotation.x), std::bit_cast<std::uint32_t>(rotation.y),
                                            std::bit_cast<std::uint32_t>(rotation.z), std::bit_cast<std::uint32_t>(rotation.w)};
    const auto& known = memo.RotationBits;
    const bool same = known[0] == bits[0] && known[1] == bits[1] && known[2] == bits[2] && known[3] == bits[3];
    if (!slot.PlaceMemoKnown || !same) {
        memo.Angle = PlaneAngleOf(rotation);
        memo.RotationBits = bits;
        slot.PlaceMemoKnown = true;
    }
    return memo.Angle;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>())
{
    _impl->World = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    // Nothing in the game moves far enough in one sub-step to pass through a character, and
    // projectiles sweep for themselves, so the continuous pass would only cost time.
    _impl->World->SetContinuousPhysics(false);
    _impl->CollisionRows.fill(static_cast<std::uint16_t>(AllLayers));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Advance(float scaledDeltaSeconds)
{
    Impl& impl = *_impl;
    impl.LastSubStepCount = 0;
    impl.LastCrowdSeconds = 0.0;
    if (!std::isfinite(scaledDeltaSeconds) || scaledDeltaSeconds < MinimumAdvanceSeconds)
        return;
    const float seconds = std::min(scaledDeltaSeconds, MaximumAdvanceSeconds);
    const int count = SubStepCount(seconds);
    const float step = seconds / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        if (impl.Callback)
            impl.Callback(step);
        if (!impl.Placed.empty())
            impl.ApplyPlacements(step);
        impl.World->Step(step, VelocityIterations, PositionIterations);
        if (!impl.Driven.empty())
            impl.RemoveDrives();
        impl.StepCrowd(step);
    }
    impl.LastSubStepCount = count;
}

void PhysicsWorld::SetSubStepCallback(SubStepCallback callback)
{
    _impl->Callback = std::move(callback);
}

int PhysicsWorld::LastSubStepCount() const
{
    return _impl->LastSubStepCount;
}

double PhysicsWorld::LastCrowdSeconds() const
{
    return _impl->LastCrowdSeconds;
}

void PhysicsWorld::Impl::MoveDirectly(PhysicsBoxBody& box, b2Vec2 origin, float angle)
{
    box.HasPlacement = false;
    const b2Vec2 current = box.Body->GetPosition();
    if (current.x == origin.x && current.y == origin.y && box.Body->GetAngle() == angle)
        return;
    box.Body->SetTransform(origin, angle);
}

void PhysicsWorld::Impl::ApplyPlacements(float stepSeconds)
{
    for (const std::uint32_t index : Placed) {
        if (!Bodies.IsLive(index))
            continue; // destroyed
        PhysicsBodySlot& slot = Bodies.At(index);
        if (slot.Crowd)
            continue; // a body destroyed, and its slot taken by a crowd body
        PhysicsBoxBody& box = BoxOf(slot);
        if (!box.HasPlacement)
            continue; // made kinematic, or listed twice
        box.HasPlacement = false;
        b2Body& body = *box.Body;

        const b2Vec2 target = box.PlacedOrigin + b2Mul(b2Rot(box.PlacedAngle), body.GetLocalCenter());
        const float linearDamping = 1.0f + stepSeconds * body.GetLinearDamping();
        const float angularDamping = 1.0f + stepSeconds * body.GetAngularDamping();
        const b2Vec2 drive = (linearDamping / stepSeconds) * (target - body.GetWorldCenter());
        const float turn = WrapAngle(box.PlacedAngle - body.GetAngle());
        const float angularDrive = turn * angularDamping / stepSeconds;

        const b2Vec2 velocity = body.GetLinearVelocity() + drive;
        const float angularVelocity = body.GetAngularVelocity() + angularDrive;
        const float travel = velocity.Length() * stepSeconds / linearDamping;
        const float rotation = std::abs(angularVelocity) * stepSeconds / angularDamping;
        if (travel > DrivableTranslation || rotation > DrivableRotation) {
            body.SetTransform(box.PlacedOrigin, box.PlacedAngle);
            continue;
        }
        body.SetLinearVelocity(velocity);
        body.SetAngularVelocity(angularVelocity);
        // Damping acts on the drive during the sub-step; what is left of it is this much.
        box.Drive = (1.0f / linearDamping) * drive;
        box.AngularDrive = angularDrive / angularDamping;
        Driven.push_back(index);
    }
    Placed.clear();
}

void PhysicsWorld::Impl::RemoveDrives()
{
    for (const std::uint32_t index : Driven) {
        if (!Bodies.IsLive(index))
            continue;
        PhysicsBodySlot& slot = Bodies.At(index);
        if (slot.Crowd)
            continue;
        PhysicsBoxBody& box = BoxOf(slot);
        if (box.Body->GetType() != b2_dynamicBody)
            continue;
        b2Body& body = *box.Body;
        b2Vec2 velocity = body.GetLinearVelocity();
        const float driveLength = box.Drive.Length();
        if (driveLength > 0.0f) {
            const b2Vec2 along = (1.0f / driveLength) * box.Drive;
            const float left = std::clamp(b2Dot(velocity, along), 0.0f, driveLength);
            velocity -= left * along;
        }
        float angularVelocity = body.GetAngularVelocity();
        if (box.AngularDrive != 0.0f) {
            const float sign = box.AngularDrive > 0.0f ? 1.0f : -1.0f;
            const float left = std::clamp(angularVelocity * sign, 0.0f, std::abs(box.AngularDrive));
            angularVelocity -= left * sign;
        }
        body.SetLinearVelocity(velocity);
        body.SetAngularVelocity(angularVelocity);
        box.Drive = b2Vec2(0.0f, 0.0f);
        box.AngularDrive = 0.0f;
    }
    Driven.clear();
}

} // namespace Engine
