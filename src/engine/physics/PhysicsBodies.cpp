// Bodies: creation, pose, velocities and impulses. Every entry point looks the handle up first
// and does nothing (or returns a default) for a dead one, then serves a crowd body from its
// crowd member and any other from its Box2D body.

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/log/Log.h"

#include <cmath>

namespace Engine {

namespace {

// Maps the public 3D poses and vectors onto the simulation's ground plane and back: heights stay
// in the slot and are put back on reading. A pose set on a dynamic body waits as a placement,
// which the pose getters report in place of the simulated pose while it is pending; bodies of
// other types are moved at once. SetPosition and SetRotation go through SetPose, and an explosion
// goes through AddImpulse, so the checks and the split between crowd and Box2D sit in those two.
b2BodyType ToBox2d(BodyType type)
{
    switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enumerators; such a body stands still.
    return b2_staticBody;
}

// NaN and infinity must not get into the simulation, where they would spread through contacts. The
// mass has to be above 0 for static and kinematic bodies too, although only dynamic ones are moved
// by it.
bool IsValid(const BodyDef& def)
{
    return IsFinite(def.Position) && IsFinite(def.Rotation) && IsFinite(def.LinearVelocity)
        && std::isfinite(def.LinearDamping) && def.LinearDamping >= 0.0f
        && std::isfinite(def.AngularDamping) && def.AngularDamping >= 0.0f
        && std::isfinite(def.Mass) && def.Mass > 0.0f;
}

glm::vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }
b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

// Gates the velocity and impulse setters. The type is read from the member or the Box2D body, so
// the slot holds no copy that could fall out of step. The slot must be a live one.
bool IsDynamic(const PhysicsWorld::Impl& impl, const PhysicsBodySlot& slot)
{
    return slot.Crowd ? impl.MemberOf(slot).Type == BodyType::Dynamic : impl.BoxOf(slot).Body->GetType() == b2_dynamicBody;
}

} // namespace

BodyId PhysicsWorld::CreateBody(const BodyDef& def)
{
    if (!IsValid(def)) {
        Engine::Log::Warn("Physics: body definition refused (non-finite value or mass not above 0)");
        return {};
    }
    Impl& impl = *_impl;
    // The slot comes first because its index goes into the Box2D user data and to the crowd
    // member.
    const BodyId id = impl.Bodies.Add(PhysicsBodySlot{});
    const std::uint32_t index = id.Index;
    b2BodyDef bodyDef;
    bodyDef.type = ToBox2d(def.Type);
    bodyDef.position = ToPlane(def.Position);
    bodyDef.angle = PlaneAngleOf(def.Rotation);
    if (def.Type == BodyType::Dynamic)
        bodyDef.linearVelocity = ToPlane(def.LinearVelocity);
    bodyDef.linearDamping = def.LinearDamping;
    bodyDef.angularDamping = def.AngularDamping;
    bodyDef.fixedRotation = def.FixedRotation;
    bodyDef.userData.pointer = index;

    PhysicsBodySlot& slot = impl.Bodies.At(index);
    slot.Crowd = def.Crowd;
    slot.Height = def.Position.y;
    slot.Mass = def.Mass;
    slot.UserData = def.UserData;
    if (def.Crowd) {
        impl.AddCrowdMember(slot, index, def);
    } else {
        // slot.Index is not the body's own index: here it leads into Boxes, for a crowd body into
        // the crowd's Members.
        slot.Index = impl.Boxes.Add(PhysicsBoxBody{}).Index;
        impl.BoxOf(slot).Body = impl.World->CreateBody(&bodyDef);
        impl.ApplyMass(slot);
    }
    return id;
}

void PhysicsWorld::DestroyBody(BodyId body)
{
    Impl& impl = *_impl;
    PhysicsBodySlot* slot = impl.Find(body);
    if (slot == nullptr)
        return;
    // The slot goes last of all: its collider list, its Crowd flag and its Index are still needed
    // to find what belongs to the body.
    for (const ColliderId collider : impl.CollidersOf(*slot))
        impl.Colliders.Remove(collider);
    impl.ReleaseColliderBlock(*slot);
    if (slot->Crowd) {
        impl.RemoveCrowdMember(*slot);
    } else {
        // The pointer is read from the box entry, so the Box2D body goes before the entry does.
        impl.World->DestroyBody(impl.BoxOf(*slot).Body); // also frees the fixtures
        impl.Boxes.Remove(impl.Boxes.HandleAt(slot->Index));
    }
    impl.Bodies.Remove(body);
}

bool PhysicsWorld::IsAlive(BodyId body) const
{
    return _impl->Find(body) != nullptr;
}

int PhysicsWorld::BodyCount() const
{
    return static_cast<int>(_impl->Bodies.LiveCount());
}

// A live body whose user data is 0 reads the same as a dead handle; IsAlive tells them apart.
std::uint64_t PhysicsWorld::GetUserData(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    return slot != nullptr ? slot->UserData : 0;
}

BodyType PhysicsWorld::GetBodyType(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return BodyType::Static;
    if (slot->Crowd)
        return _impl->MemberOf(*slot).Type;
    switch (_impl->BoxOf(*slot).Body->GetType()) {
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
    default: return BodyType::Static;
    }
}

void PhysicsWorld::SetBodyType(BodyId body, BodyType type)
{
    Impl& impl = *_impl;
    PhysicsBodySlot* slot = impl.Find(body);
    if (slot == nullptr || GetBodyType(body) == type)
        return;
    if (slot->Crowd) {
        impl.SetCrowdType(*slot, type);
        return;
    }
    PhysicsBoxBody& box = impl.BoxOf(*slot);
    // SetPose gives placements to dynamic boxes only, so a waiting one is carried out now and the
    // pose the caller set survives the change of type.
    if (box.HasPlacement)
        impl.MoveDirectly(box, box.PlacedOrigin, box.PlacedAngle);
    box.Body->SetType(ToBox2d(type));
    if (type == BodyType::Dynamic) {
        // Box2D works the mass out from the fixtures again when the type changes, so the slot's
        // mass has to be applied once more.
        impl.ApplyMass(*slot);
    } else {
        // Box2D clears the velocities itself only for static bodies; a kinematic one would drift
        // on at its old speed.
        box.Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        box.Body->SetAngularVelocity(0.0f);
    }
}

glm::vec3 PhysicsWorld::GetPosition(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return glm::vec3(0.0f);
    if (slot->Crowd) {
        const CrowdMember& member = _impl->MemberOf(*slot);
        return FromPlane(ToB2(member.HasPlacement ? member.PlacedOrigin : member.Position), slot->Height);
    }
    const PhysicsBoxBody& box = _impl->BoxOf(*slot);
    return FromPlane(box.HasPlacement ? box.PlacedOrigin : box.Body->GetPosition(), slot->Height);
}

glm::quat PhysicsWorld::GetRotation(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (slot->Crowd) {
        const CrowdMember& member = _impl->MemberOf(*slot);
        return YawRotationOf(*slot, member.HasPlacement ? member.PlacedAngle : member.Angle);
    }
    const PhysicsBoxBody& box = _impl->BoxOf(*slot);
    return YawRotationOf(*slot, box.HasPlacement ? box.PlacedAngle : box.Body->GetAngle());
}

// Gives what GetPosition and GetRotation give, with one handle lookup. Both outputs are written
// even for a dead handle: the origin and no rotation.
void PhysicsWorld::GetPose(BodyId body, glm::vec3& position, glm::quat& rotation) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr) {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    if (slot->Crowd) {
        const CrowdMember& member = _impl->MemberOf(*slot);
        position = FromPlane(ToB2(member.HasPlacement ? member.PlacedOrigin : member.Position), slot->Height);
        rotation = YawRotationOf(*slot, member.HasPlacement ? member.PlacedAngle : member.Angle);
        return;
    }
    const PhysicsBoxBody& box = _impl->BoxOf(*slot);
    position = FromPlane(box.HasPlacement ? box.PlacedOrigin : box.Body->GetPosition(), slot->Height);
    rotation = YawRotationOf(*slot, box.HasPlacement ? box.PlacedAngle : box.Body->GetAngle());
}

// Here rather than with the rest of the crowd's bodies so that SetPose, its one caller and
// called for every enemy twice a frame, has it inline.
void PhysicsWorld::Impl::PlaceCrowdMember(PhysicsBodySlot& slot, b2Vec2 origin, float angle)
{
    CrowdMember& member = MemberOf(slot);
    const glm::vec2 target = ToVec(origin);
    if (member.Type != BodyType::Dynamic) {
        member.HasPlacement = false;
        // Writing an unchanged pose again must not mark the member loose, since queries test loose
        // members one by one.
        if (target == member.Position && angle == member.Angle)
            return;
        member.Position = target;
        member.Angle = angle;
        // The grid still has the member at its old place, so queries could miss it there.
        Crowd.MarkLoose(slot.Index);
        return;
    }
    // The shorter way round: with a simulated angle of 7.0 and a requested 0.8, the difference of
    // -6.2 wraps to about 0.083, and the placed angle becomes 7.083 rather than 0.8.
    const float turn = WrapAngle(angle - member.Angle);
    // The pose read back and written again is not a placement (rounding aside).
    if (target == member.Position && std::abs(turn) < 1e-6f) {
        // Setting the present pose also withdraws a placement made earlier and not yet carried
        // out.
        member.HasPlacement = false;
        return;
    }
    // Position stays as it is until the solver's Begin starts the member from PlacedOrigin and
    // clears the flag. A second placement before that replaces the first.
    member.HasPlacement = true;
    member.PlacedOrigin = target;
    // Keep the simulated angle's winding so that reading the pose back gives what was placed.
    member.PlacedAngle = member.Angle + turn;
}

void PhysicsWorld::SetPose(BodyId body, glm::vec3 position, glm::quat rotation)
{
    Impl& impl = *_impl;
    PhysicsBodySlot* slot = impl.Find(body);
    if (slot == nullptr || !IsFinite(position) || !IsFinite(rotation))
        return;
    // The height counts at once, even when the rest of the pose waits as a placement.
    slot->Height = position.y;
    const b2Vec2 origin = ToPlane(position);
    float angle = PlaneAngleOf(*slot, rotation);
    if (slot->Crowd) {
        impl.PlaceCrowdMember(*slot, origin, angle);
        return;
    }
    PhysicsBoxBody& box = impl.BoxOf(*slot);
    if (box.Body->GetType() != b2_dynamicBody) {
        impl.MoveDirectly(box, origin, angle);
        return;
    }
    const b2Vec2 current = box.Body->GetPosition();
    const float turn = WrapAngle(angle - box.Body->GetAngle());
    // The pose read back and written again is not a placement (rounding aside).
    if (current.x == origin.x && current.y == origin.y && std::abs(turn) < 1e-6f) {
        // The index may still be in Placed, so an entry there does not prove that a placement
        // waits; this flag does.
        box.HasPlacement = false;
        return;
    }
    // Keep the simulated angle's winding so that reading the pose back gives what was placed.
    angle = box.Body->GetAngle() + turn;
    // Listed once while the placement waits; further calls only overwrite the pose.
    if (!box.HasPlacement)
        impl.Placed.push_back(body.Index);
    box.HasPlacement = true;
    box.PlacedOrigin = origin;
    box.PlacedAngle = angle;
}

// GetRotation reports a waiting placement, so SetRotation followed by SetPosition keeps both
// changes.
void PhysicsWorld::SetPosition(BodyId body, glm::vec3 position)
{
    SetPose(body, position, GetRotation(body));
}

void PhysicsWorld::SetRotation(BodyId body, glm::quat rotation)
{
    SetPose(body, GetPosition(body), rotation);
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return glm::vec3(0.0f);
    if (slot->Crowd)
        return FromPlane(ToB2(_impl->MemberOf(*slot).Velocity), 0.0f);
    return FromPlane(_impl->BoxOf(*slot).Body->GetLinearVelocity(), 0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId body, glm::vec3 velocity)
{
    PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr || !IsDynamic(*_impl, *slot) || !IsFinite(velocity))
        return;
    if (slot->Crowd)
        _impl->MemberOf(*slot).Velocity = ToVec(ToPlane(velocity));
    else
        _impl->BoxOf(*slot).Body->SetLinearVelocity(ToPlane(velocity));
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return glm::vec3(0.0f);
    const float planeVelocity = slot->Crowd ? _impl->MemberOf(*slot).AngularVelocity : _impl->BoxOf(*slot).Body->GetAngularVelocity();
    // With x and z as the plane's axes, a positive plane angle turns against a positive yaw about
    // y: 2 in the plane reads as -2 here, and SetAngularVelocity turns the sign back.
    return glm::vec3(0.0f, -planeVelocity, 0.0f);
}

// Only y is checked because x and z are ignored.
void PhysicsWorld::SetAngularVelocity(BodyId body, glm::vec3 velocity)
{
    PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr || !IsDynamic(*_impl, *slot) || !std::isfinite(velocity.y))
        return;
    if (slot->Crowd)
        _impl->MemberOf(*slot).AngularVelocity = -velocity.y;
    else
        _impl->BoxOf(*slot).Body->SetAngularVelocity(-velocity.y);
}

// The push acts on the centre and so adds no spin, and its vertical part is dropped. A crowd
// member with an inverse mass of 0.5 gains a speed of 5 from an impulse of 10.
void PhysicsWorld::AddImpulse(BodyId body, glm::vec3 impulse)
{
    PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr || !IsDynamic(*_impl, *slot) || !IsFinite(impulse))
        return;
    if (slot->Crowd) {
        CrowdMember& member = _impl->MemberOf(*slot);
        member.Velocity += ToVec(ToPlane(impulse)) * member.InverseMass;
    } else {
        // The flag wakes a sleeping body, which would otherwise ignore the impulse.
        _impl->BoxOf(*slot).Body->ApplyLinearImpulseToCenter(ToPlane(impulse), true);
    }
}

void PhysicsWorld::AddExplosionImpulse(BodyId body, float strength, glm::vec3 centre, float radius,
                                       float upwardsModifier)
{
    PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr || !IsDynamic(*_impl, *slot) || !std::isfinite(strength) || !IsFinite(centre)
        || !std::isfinite(radius) || radius <= 0.0f || !std::isfinite(upwardsModifier))
        return;
    // A waiting placement counts as the body's position, and its height counts towards the
    // distance.
    const glm::vec3 position = GetPosition(body);
    const float distance = glm::length(position - centre);
    if (distance >= radius)
        return;
    // Lowering the centre tilts the direction upwards but leaves the distance alone. For a body at
    // (3, 0, 0), the centre at the origin, a modifier of 4, strength 10 and radius 6, away is (3,
    // 4, 0) and the magnitude 5. The impulse is (3, 4, 0), of which AddImpulse keeps 3 along x;
    // without the modifier it would be 5.
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    if (length <= 1e-5f)
        return; // no direction to push in
    // Falls off linearly from full strength at the centre to nothing at the radius; a negative
    // strength pulls inwards.
    const float magnitude = strength * (1.0f - distance / radius);
    AddImpulse(body, away * (magnitude / length));
}

} // namespace Engine
