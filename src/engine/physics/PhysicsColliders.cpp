// Colliders, layers and the collision matrix.
//
// Box2D 2.4.1 has no per-fixture enable, so a disabled collider keeps its fixture with a zero
// mask (it collides with nothing) and the queries skip it by our own flag. Triggers get a zero
// mask too: the game never asks for trigger events, so a sensor contact would be pure cost; the
// queries find triggers by their layer, which is kept here rather than read from Box2D's bits.
// A crowd body's circle is no fixture at all: the slot's flags are mirrored into its member.

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Box2D builds no usable polygon thinner than its linear slop.
constexpr float MinimumBoxHalfExtent = 2.0f * b2_linearSlop;

bool IsValid(const ColliderDef& def)
{
    if (!IsFinite(def.Offset) || def.Layer >= LayerCount || !std::isfinite(def.Friction)
        || def.Friction < 0.0f || !std::isfinite(def.Restitution) || def.Restitution < 0.0f)
        return false;
    if (def.Shape == ColliderShape::Circle)
        return std::isfinite(def.Radius) && def.Radius > 0.0f;
    return std::isfinite(def.HalfExtents.x) && std::isfinite(def.HalfExtents.y)
        && def.HalfExtents.x >= MinimumBoxHalfExtent && def.HalfExtents.y >= MinimumBoxHalfExtent;
}

std::uint32_t NextGeneration(std::uint32_t generation)
{
    return generation == UINT32_MAX ? 1 : generation + 1;
}

} // namespace

b2Filter PhysicsWorld::Impl::FilterFor(const PhysicsColliderSlot& slot) const
{
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(LayerBit(slot.Layer));
    filter.maskBits = slot.Enabled && !slot.Trigger ? CollisionRows[slot.Layer] : 0;
    filter.groupIndex = 0;
    return filter;
}

void PhysicsWorld::Impl::ApplyMass(PhysicsBodySlot& slot) const
{
    if (slot.Crowd || slot.Body->GetType() != b2_dynamicBody)
        return;
    slot.Body->ResetMassData();
    b2MassData mass;
    slot.Body->GetMassData(&mass);
    // Inertia about the origin scales with the mass, so the shape of the distribution is kept.
    const float scale = mass.mass > 0.0f ? slot.Mass / mass.mass : 1.0f;
    mass.mass = slot.Mass;
    mass.I *= scale;
    slot.Body->SetMassData(&mass);
}

void PhysicsWorld::Impl::DestroyColliderSlot(std::uint32_t index)
{
    PhysicsColliderSlot& slot = Colliders[index];
    slot.Fixture = nullptr;
    slot.Alive = false;
    slot.Generation = NextGeneration(slot.Generation);
    FreeColliders.push_back(index);
}

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDef& def)
{
    Impl& impl = *_impl;
    PhysicsBodySlot* bodySlot = impl.Find(body);
    if (bodySlot == nullptr)
        return {};
    if (!IsValid(def)) {
        Engine::Log::Warn("Physics: collider definition refused (size, layer or material out of range)");
        return {};
    }
    std::uint32_t index = impl.FreeColliders.empty() ? static_cast<std::uint32_t>(impl.Colliders.size())
                                                     : impl.FreeColliders.back();
    if (bodySlot->Crowd && !impl.AddCrowdCircle(*bodySlot, index, def))
        return {};
    if (impl.FreeColliders.empty())
        impl.Colliders.emplace_back();
    else
        impl.FreeColliders.pop_back();
    PhysicsColliderSlot& slot = impl.Colliders[index];
    slot.Alive = true;
    slot.Body = body.Index;
    slot.Layer = def.Layer;
    slot.Enabled = def.Enabled;
    slot.Trigger = def.IsTrigger;
    if (bodySlot->Crowd) {
        slot.Fixture = nullptr;
        const ColliderId id{index, slot.Generation};
        bodySlot->Colliders.push_back(id);
        return id;
    }

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixtureDef;
    if (def.Shape == ColliderShape::Circle) {
        circle.m_p = ToPlane(def.Offset);
        circle.m_radius = def.Radius;
        fixtureDef.shape = &circle;
    } else {
        box.SetAsBox(def.HalfExtents.x, def.HalfExtents.y, ToPlane(def.Offset), 0.0f);
        fixtureDef.shape = &box;
    }
    fixtureDef.density = 1.0f; // the body's mass is set as a whole; this only spreads it
    fixtureDef.friction = def.Friction;
    fixtureDef.restitution = def.Restitution;
    fixtureDef.isSensor = def.IsTrigger;
    fixtureDef.filter = impl.FilterFor(slot);
    fixtureDef.userData.pointer = index;
    slot.Fixture = bodySlot->Body->CreateFixture(&fixtureDef);
    impl.ApplyMass(*bodySlot);

    const ColliderId id{index, slot.Generation};
    bodySlot->Colliders.push_back(id);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId collider)
{
    Impl& impl = *_impl;
    PhysicsColliderSlot* slot = impl.Find(collider);
    if (slot == nullptr)
        return;
    PhysicsBodySlot& bodySlot = impl.Bodies[slot->Body];
    if (bodySlot.Crowd)
        impl.RemoveCrowdCircle(bodySlot);
    else
        bodySlot.Body->DestroyFixture(slot->Fixture);
    std::erase(bodySlot.Colliders, collider);
    impl.DestroyColliderSlot(collider.Index);
    impl.ApplyMass(bodySlot);
}

bool PhysicsWorld::IsAlive(ColliderId collider) const
{
    return _impl->Find(collider) != nullptr;
}

BodyId PhysicsWorld::GetBody(ColliderId collider) const
{
    const PhysicsColliderSlot* slot = _impl->Find(collider);
    return slot != nullptr ? _impl->IdOf(slot->Body) : BodyId{};
}

std::span<const ColliderId> PhysicsWorld::GetColliders(BodyId body) const
{
    const PhysicsBodySlot* slot = _impl->Find(body);
    if (slot == nullptr)
        return {};
    return slot->Colliders;
}

void PhysicsWorld::SetEnabled(ColliderId collider, bool enabled)
{
    PhysicsColliderSlot* slot = _impl->Find(collider);
    if (slot == nullptr || slot->Enabled == enabled)
        return;
    slot->Enabled = enabled;
    if (PhysicsBodySlot& body = _impl->Bodies[slot->Body]; body.Crowd) {
        _impl->MemberOf(body).Enabled = enabled;
        if (enabled)
            _impl->Crowd.MarkLoose(body.Member);
        return;
    }
    slot->Fixture->SetFilterData(_impl->FilterFor(*slot));
}

bool PhysicsWorld::IsEnabled(ColliderId collider) const
{
    const PhysicsColliderSlot* slot = _impl->Find(collider);
    return slot != nullptr && slot->Enabled;
}

bool PhysicsWorld::IsTrigger(ColliderId collider) const
{
    const PhysicsColliderSlot* slot = _impl->Find(collider);
    return slot != nullptr && slot->Trigger;
}

void PhysicsWorld::SetLayer(ColliderId collider, PhysicsLayer layer)
{
    PhysicsColliderSlot* slot = _impl->Find(collider);
    if (slot == nullptr || layer >= LayerCount || slot->Layer == layer)
        return;
    slot->Layer = layer;
    if (PhysicsBodySlot& body = _impl->Bodies[slot->Body]; body.Crowd) {
        _impl->MemberOf(body).Layer = layer;
        return;
    }
    slot->Fixture->SetFilterData(_impl->FilterFor(*slot));
}

PhysicsLayer PhysicsWorld::GetLayer(ColliderId collider) const
{
    const PhysicsColliderSlot* slot = _impl->Find(collider);
    return slot != nullptr ? slot->Layer : PhysicsLayer{0};
}

void PhysicsWorld::SetLayersCollide(PhysicsLayer a, PhysicsLayer b, bool collide)
{
    if (a >= LayerCount || b >= LayerCount || LayersCollide(a, b) == collide)
        return;
    Impl& impl = *_impl;
    const auto bitA = static_cast<std::uint16_t>(LayerBit(a));
    const auto bitB = static_cast<std::uint16_t>(LayerBit(b));
    if (collide) {
        impl.CollisionRows[a] |= bitB;
        impl.CollisionRows[b] |= bitA;
    } else {
        impl.CollisionRows[a] &= static_cast<std::uint16_t>(~bitB);
        impl.CollisionRows[b] &= static_cast<std::uint16_t>(~bitA);
    }
    for (PhysicsColliderSlot& slot : impl.Colliders)
        if (slot.Fixture != nullptr && (slot.Layer == a || slot.Layer == b))
            slot.Fixture->SetFilterData(impl.FilterFor(slot));
}

bool PhysicsWorld::LayersCollide(PhysicsLayer a, PhysicsLayer b) const
{
    if (a >= LayerCount || b >= LayerCount)
        return false;
    return (_impl->CollisionRows[a] & LayerBit(b)) != 0;
}

} // namespace Engine
