// Ray casts, sphere overlaps and ground areas.
//
// Box2D's RayCast and QueryAABB report sensors and ignore category and mask bits, so the
// callbacks filter by our own layer and enabled flag and keep triggers in. Ground areas are not
// Box2D objects at all: the aim ray from a tilted camera must meet the ground at its true 3D
// point, which a planar engine cannot answer, and the few areas are tested one by one. Crowd
// bodies are not in Box2D either; their grid answers for them, and the nearer answer wins.

#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Below this the ray's ground track is a point and no prism can be met.
constexpr float MinimumTrackLength = 1e-6f;

class ClosestRayCallback final : public b2RayCastCallback {
public:
    ClosestRayCallback(const PhysicsWorld::Impl& impl, LayerMask mask) : _impl(impl), _mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& /*point*/, const b2Vec2& normal,
                        float fraction) override
    {
        const auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
        const PhysicsColliderSlot& slot = _impl.Colliders.At(index);
        if (!slot.Enabled || (LayerBit(slot.Layer) & _mask) == 0)
            return -1.0f; // not there for this query; look on
        Found = &slot;
        FoundIndex = index;
        Normal = normal;
        Fraction = fraction;
        return fraction; // only nearer hits from now on
    }

    const PhysicsColliderSlot* Found = nullptr;
    std::uint32_t FoundIndex = 0;
    b2Vec2 Normal{0.0f, 0.0f};
    float Fraction = 1.0f;

private:
    const PhysicsWorld::Impl& _impl;
    LayerMask _mask;
};

class FirstOverlapCallback final : public b2QueryCallback {
public:
    FirstOverlapCallback(const PhysicsWorld::Impl& impl, LayerMask mask, b2Vec2 centre, float radius)
        : _impl(impl), _mask(mask), _centre(centre), _radius(radius)
    {
        _probe.m_radius = radius;
        _probe.m_p = b2Vec2(0.0f, 0.0f);
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        const auto index = static_cast<std::uint32_t>(fixture->GetUserData().pointer);
        const PhysicsColliderSlot& slot = _impl.Colliders.At(index);
        if (!slot.Enabled || (LayerBit(slot.Layer) & _mask) == 0 || !Touches(*fixture))
            return true; // keep looking
        Found = &slot;
        FoundIndex = index;
        return false;
    }

    const PhysicsColliderSlot* Found = nullptr;
    std::uint32_t FoundIndex = 0;

private:
    bool Touches(const b2Fixture& fixture) const
    {
        const b2Body& body = *fixture.GetBody();
        if (fixture.GetType() == b2Shape::e_circle) {
            const auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
            const b2Vec2 offset = body.GetWorldPoint(circle.m_p) - _centre;
            const float reach = circle.m_radius + _radius;
            return b2Dot(offset, offset) <= reach * reach;
        }
        const b2Transform probeTransform(_centre, b2Rot(0.0f));
        return b2TestOverlap(&_probe, 0, fixture.GetShape(), 0, probeTransform, body.GetTransform());
    }

    const PhysicsWorld::Impl& _impl;
    LayerMask _mask;
    b2Vec2 _centre;
    float _radius;
    b2CircleShape _probe;
};

// The point in the area's own frame (x and z before its yaw).
glm::vec2 LocalOf(const PhysicsGroundAreaSlot& area, glm::vec3 point)
{
    const glm::vec3 offset = point - area.Def.Centre;
    // The yaw turns the area's +Z towards +X; undo it.
    return {area.Cos * offset.x - area.Sin * offset.z, area.Sin * offset.x + area.Cos * offset.z};
}

bool Covers(const PhysicsGroundAreaSlot& area, glm::vec3 point)
{
    const glm::vec2 local = LocalOf(area, point);
    return std::abs(local.x) <= area.Def.HalfExtents.x && std::abs(local.y) <= area.Def.HalfExtents.y;
}

// The point of the area nearest to point, in world space.
glm::vec3 ClosestPointOn(const PhysicsGroundAreaSlot& area, glm::vec3 point)
{
    const glm::vec2 local = glm::clamp(LocalOf(area, point), -area.Def.HalfExtents, area.Def.HalfExtents);
    return area.Def.Centre
        + glm::vec3(area.Cos * local.x + area.Sin * local.y, 0.0f, -area.Sin * local.x + area.Cos * local.y);
}

// A hit on a crowd member, as a hit on its body and its one collider.
void FillCrowdHit(const PhysicsWorld::Impl& impl, std::uint32_t memberIndex, PhysicsHit& hit)
{
    const CrowdMember& member = impl.Crowd.Members[memberIndex];
    const PhysicsBodySlot& body = impl.Bodies.At(member.Body);
    hit.Collider = impl.CollidersOf(body).front();
    hit.Body = impl.IdOf(member.Body);
    hit.UserData = body.UserData;
}

bool IsValid(const GroundAreaDef& def)
{
    return IsFinite(def.Centre) && std::isfinite(def.YawDegrees) && def.Layer < LayerCount
        && std::isfinite(def.HalfExtents.x) && std::isfinite(def.HalfExtents.y)
        && def.HalfExtents.x > 0.0f && def.HalfExtents.y > 0.0f;
}

} // namespace

GroundAreaId PhysicsWorld::CreateGroundArea(const GroundAreaDef& def)
{
    if (!IsValid(def))
        return {};
    PhysicsGroundAreaSlot slot;
    slot.Def = def;
    const float yaw = glm::radians(def.YawDegrees);
    slot.Cos = std::cos(yaw);
    slot.Sin = std::sin(yaw);
    return _impl->GroundAreas.Add(slot);
}

void PhysicsWorld::DestroyGroundArea(GroundAreaId area)
{
    _impl->GroundAreas.Remove(area);
}

bool PhysicsWorld::IsAlive(GroundAreaId area) const
{
    return _impl->GroundAreas.Contains(area);
}

std::optional<PhysicsHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask) const
{
    const float directionLength = glm::length(direction);
    if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(maxDistance) || maxDistance <= 0.0f
        || directionLength <= 1e-6f || (mask & AllLayers) == 0)
        return std::nullopt;
    const Impl& impl = *_impl;
    const glm::vec3 unit = direction / directionLength;
    std::optional<PhysicsHit> best;

    const b2Vec2 start = ToPlane(origin);
    const b2Vec2 end = ToPlane(origin + unit * maxDistance);
    if ((end - start).Length() > MinimumTrackLength) {
        ClosestRayCallback callback(impl, mask);
        impl.World->RayCast(&callback, start, end);
        if (callback.Found != nullptr) {
            PhysicsHit hit;
            hit.Distance = callback.Fraction * maxDistance;
            hit.Point = origin + unit * hit.Distance;
            hit.Normal = FromPlane(callback.Normal, 0.0f);
            hit.Collider = impl.Colliders.HandleAt(callback.FoundIndex);
            hit.Body = impl.IdOf(callback.Found->Body);
            hit.UserData = impl.Bodies.At(callback.Found->Body).UserData;
            best = hit;
        }
        CrowdSolver::RayHit crowdHit;
        const float nearest = callback.Found != nullptr ? callback.Fraction : 1.0f;
        if (impl.Crowd.RayCast({start.x, start.y}, {end.x, end.y}, mask, crowdHit) && crowdHit.Fraction < nearest) {
            PhysicsHit hit;
            hit.Distance = crowdHit.Fraction * maxDistance;
            hit.Point = origin + unit * hit.Distance;
            hit.Normal = glm::vec3(crowdHit.Normal.x, 0.0f, crowdHit.Normal.y);
            FillCrowdHit(impl, crowdHit.Member, hit);
            best = hit;
        }
    }
    if (std::abs(unit.y) <= 1e-8f)
        return best; // level with every ground area
    impl.GroundAreas.ForEach([&](GroundAreaId id, const PhysicsGroundAreaSlot& area) {
        if ((LayerBit(area.Def.Layer) & mask) == 0)
            return;
        const float distance = (area.Def.Centre.y - origin.y) / unit.y;
        if (distance < 0.0f || distance > maxDistance || (best && distance >= best->Distance))
            return;
        const glm::vec3 point = origin + unit * distance;
        if (!Covers(area, point))
            return; // the ray passes beside the rectangle
        PhysicsHit hit;
        hit.Distance = distance;
        hit.Point = point;
        hit.Normal = glm::vec3(0.0f, unit.y < 0.0f ? 1.0f : -1.0f, 0.0f);
        hit.GroundArea = id;
        hit.UserData = area.Def.UserData;
        best = hit;
    });
    return best;
}

std::optional<PhysicsHit> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask) const
{
    if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0.0f || (mask & AllLayers) == 0)
        return std::nullopt;
    const Impl& impl = *_impl;
    PhysicsHit hit;
    hit.Point = centre;

    const b2Vec2 planeCentre = ToPlane(centre);
    FirstOverlapCallback callback(impl, mask, planeCentre, radius);
    b2AABB bounds;
    bounds.lowerBound = planeCentre - b2Vec2(radius, radius);
    bounds.upperBound = planeCentre + b2Vec2(radius, radius);
    impl.World->QueryAABB(&callback, bounds);
    if (callback.Found != nullptr) {
        hit.Collider = impl.Colliders.HandleAt(callback.FoundIndex);
        hit.Body = impl.IdOf(callback.Found->Body);
        hit.UserData = impl.Bodies.At(callback.Found->Body).UserData;
        return hit;
    }
    if (std::uint32_t member = 0; impl.Crowd.Overlap({planeCentre.x, planeCentre.y}, radius, mask, member)) {
        FillCrowdHit(impl, member, hit);
        return hit;
    }
    bool found = false;
    impl.GroundAreas.ForEach([&](GroundAreaId id, const PhysicsGroundAreaSlot& area) {
        if (found || (LayerBit(area.Def.Layer) & mask) == 0)
            return;
        const glm::vec3 offset = ClosestPointOn(area, centre) - centre;
        if (glm::dot(offset, offset) > radius * radius)
            return;
        hit.GroundArea = id;
        hit.UserData = area.Def.UserData;
        found = true;
    });
    return found ? std::optional(hit) : std::nullopt;
}

} // namespace Engine
