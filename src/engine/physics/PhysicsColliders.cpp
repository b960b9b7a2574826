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

// The finite checks are needed as well as the range checks, because a NaN compares false with
// everything and would pass "Friction < 0". Zero friction and zero restitution are allowed.
// CreateCollider relies on the layer test here, since the layer later indexes CollisionRows.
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

} // namespace

// Box2D lets two fixtures meet only if each one's mask holds the other's category, so a zero mask
// on one side is enough to stop the contact.
b2Filter PhysicsWorld::Impl::FilterFor(const PhysicsColliderSlot& slot) const
{
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(LayerBit(slot.Layer));
    filter.maskBits = slot.Enabled && !slot.Trigger ? CollisionRows[slot.Layer] : 0;
    // Group zero leaves the decision to the category and mask bits; a shared non-zero group would
    // override them.
    filter.groupIndex = 0;
    return filter;
}

// Gives a dynamic Box2D body the mass kept in its slot, whatever its fixtures add up to. If they
// yield mass 4 and inertia 2 and the slot says 10, the scale is 2.5 and the inertia becomes 5.
// Needed after each change of fixtures, because Box2D then recomputes the mass from density.
void PhysicsWorld::Impl::ApplyMass(PhysicsBodySlot& slot) const
{
    if (slot.Crowd)
        return;
    b2Body& body = *BoxOf(slot).Body;
    if (body.GetType() != b2_dynamicBody)
        return;
    body.ResetMassData();
    b2MassData mass;
    body.GetMassData(&mass);
    // Inertia about the origin scales with the mass, so the shape of the distribution is kept.
    const float scale = mass.mass > 0.0f ? slot.Mass / mass.mass : 1.0f;
    mass.mass = slot.Mass;
    mass.I *= scale;
    body.SetMassData(&mass);
}

// The span looks into the slot itself or into its block and copies nothing, so it may go stale
// once a collider is attached or detached, or once ColliderBlocks grows for another body.
std::span<const ColliderId> PhysicsWorld::Impl::CollidersOf(const PhysicsBodySlot& slot) const
{
    if (slot.ColliderBlock == PhysicsBodySlot::NoColliderBlock)
        return {&slot.FirstCollider, slot.ColliderCount};
    return {ColliderBlocks[slot.ColliderBlock].data(), slot.ColliderCount};
}

// The first collider is stored in the slot; the second moves the list into a block. With A
// present, adding B copies A to entry 0, writes B to entry 1 and leaves the count at 2. There is
// no check for room here: CreateCollider tests MaximumCollidersPerBody beforehand.
void PhysicsWorld::Impl::AttachCollider(PhysicsBodySlot& slot, ColliderId collider)
{
    if (slot.ColliderBlock == PhysicsBodySlot::NoColliderBlock) {
        if (slot.ColliderCount == 0) {
            slot.FirstCollider = collider;
            slot.ColliderCount = 1;
            return;
        }
        if (FreeColliderBlocks.empty()) {
            slot.ColliderBlock = static_cast<std::uint32_t>(ColliderBlocks.size());
            ColliderBlocks.emplace_back();
            // Room for every block to come back, so that destroying a body allocates nothing.
            FreeColliderBlocks.reserve(ColliderBlocks.capacity());
        } else {
            // A reused block still holds old ids, which does no harm because only the first
            // ColliderCount entries are read.
            slot.ColliderBlock = FreeColliderBlocks.back();
            FreeColliderBlocks.pop_back();
        }
        ColliderBlocks[slot.ColliderBlock][0] = slot.FirstCollider;
        slot.FirstCollider = {};
    }
    ColliderBlocks[slot.ColliderBlock][slot.ColliderCount++] = collider;
}

void PhysicsWorld::Impl::DetachCollider(PhysicsBodySlot& slot, ColliderId collider)
{
    // The list keeps its order: GetColliders is in creation order.
    ColliderId* const first = slot.ColliderBlock == PhysicsBodySlot::NoColliderBlock
        ? &slot.FirstCollider
        : ColliderBlocks[slot.ColliderBlock].data();
    // Removing B from A, B, C moves C down and leaves a count of 2. An id that is not in the list
    // changes nothing. The block is kept even when one collider or none remains.
    ColliderId* const last = std::remove(first, first + slot.ColliderCount, collider);
    slot.ColliderCount = static_cast<std::uint8_t>(last - first);
}

void PhysicsWorld::Impl::ReleaseColliderBlock(PhysicsBodySlot& slot)
{
    if (slot.ColliderBlock == PhysicsBodySlot::NoColliderBlock)
        return;
    FreeColliderBlocks.push_back(slot.ColliderBlock);
    // Forgetting the block makes a second call harmless; otherwise its index would enter the free
    // list twice and two bodies would share one block.
    slot.ColliderBlock = PhysicsBodySlot::NoColliderBlock;
    slot.ColliderCount = 0;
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
    if (bodySlot->ColliderCount == MaximumCollidersPerBody) {
        Engine::Log::Warn("Physics: a body has no room for another collider; this collider is refused");
        return {};
    }
    const ColliderId id = impl.Colliders.Add(PhysicsColliderSlot{});
    // This must come before AttachCollider, because AddCrowdCircle accepts a circle only while the
    // body's collider count is still zero. On refusal the new slot is given back, so no half-made
    // collider remains.
    if (bodySlot->Crowd && !impl.AddCrowdCircle(*bodySlot, def)) {
        impl.Colliders.Remove(id);
        return {};
    }
    PhysicsColliderSlot& slot = impl.Colliders.At(id.Index);
    slot.Body = body.Index;
    slot.Layer = def.Layer;
    slot.Enabled = def.Enabled;
    slot.Trigger = def.IsTrigger;
    impl.AttachCollider(*bodySlot, id);
    if (bodySlot->Crowd)
        return id;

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
    // Holds the slot's index, not an address; the query callbacks cast it back to find the
    // collider.
    fixtureDef.userData.pointer = id.Index;
    // Box2D clones the shape, so the local circle or box may go out of scope afterwards.
    slot.Fixture = impl.BoxOf(*bodySlot).Body->CreateFixture(&fixtureDef);
    impl.ApplyMass(*bodySlot);
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId collider)
{
    Impl& impl = *_impl;
    PhysicsColliderSlot* slot = impl.Find(collider);
    if (slot == nullptr)
        return;
    PhysicsBodySlot& bodySlot = impl.Bodies.At(slot->Body);
    if (bodySlot.Crowd)
        impl.RemoveCrowdCircle(bodySlot);
    else
        impl.BoxOf(bodySlot).Body->DestroyFixture(slot->Fixture);
    impl.DetachCollider(bodySlot, collider);
    impl.Colliders.Remove(collider);
    // Comes last, once the fixture is gone, so that the remaining shapes alone spread the body's
    // mass.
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
    return _impl->CollidersOf(*slot);
}

void PhysicsWorld::SetEnabled(ColliderId collider, bool enabled)
{
    PhysicsColliderSlot* slot = _impl->Find(collider);
    if (slot == nullptr || slot->Enabled == enabled)
        return;
    slot->Enabled = enabled;
    // Two indices meet here: slot->Body is the place in Bodies, while body.Index is the member's
    // place in the crowd, which CompactCrowd may change.
    if (PhysicsBodySlot& body = _impl->Bodies.At(slot->Body); body.Crowd) {
        _impl->MemberOf(body).Enabled = enabled;
        if (enabled)
            _impl->Crowd.MarkLoose(body.Index);
        return;
    }
    // SetFilterData also has Box2D filter existing contacts again, so a touching pair reacts to
    // the change.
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
    if (PhysicsBodySlot& body = _impl->Bodies.At(slot->Body); body.Crowd) {
        _impl->MemberOf(body).Layer = layer;
        _impl->Crowd.NoteLayer(layer);
        return;
    }
    slot->Fixture->SetFilterData(_impl->FilterFor(*slot));
}

PhysicsLayer PhysicsWorld::GetLayer(ColliderId collider) const
{
    const PhysicsColliderSlot* slot = _impl->Find(collider);
    // A dead id also yields layer 0, so only IsAlive can tell it from a live collider on that
    // layer.
    return slot != nullptr ? slot->Layer : PhysicsLayer{0};
}

// Writes both rows to keep the matrix symmetric: for layers 1 and 3, row 1 gains or loses the bit
// of 3 and row 3 the bit of 1. If a equals b, both writes touch the same row.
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
        // The complement is computed as an int, so it is cut back to the row's 16 bits.
        impl.CollisionRows[a] &= static_cast<std::uint16_t>(~bitB);
        impl.CollisionRows[b] &= static_cast<std::uint16_t>(~bitA);
    }
    // Fixtures carry their own copy of the mask and must be rewritten. Crowd colliders have no
    // fixture and are skipped; StepCrowd hands the current rows to the crowd in each sub-step.
    impl.Colliders.ForEach([&](ColliderId, PhysicsColliderSlot& slot) {
        if (slot.Fixture != nullptr && (slot.Layer == a || slot.Layer == b))
            slot.Fixture->SetFilterData(impl.FilterFor(slot));
    });
}

bool PhysicsWorld::LayersCollide(PhysicsLayer a, PhysicsLayer b) const
{
    if (a >= LayerCount || b >= LayerCount)
        return false;
    return (_impl->CollisionRows[a] & LayerBit(b)) != 0;
}

} // namespace Engine
