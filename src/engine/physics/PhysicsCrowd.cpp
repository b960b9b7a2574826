// Crowd bodies inside the physics world: their lifetime, type and placement, their one circle,
// and the crowd's part of every sub-step, where the Box2D shapes near the crowd become its
// obstacles and the dynamic ones among them are pushed back by it.
//
// A destroyed member stays in place, switched off, until the next sub-step closes the gaps
// (in order, so the grid's order and with it every result stays the same run after run): a
// query between sub-steps may still hold its index.

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

// A crowd body's circle must sit on its centre; the solver turns no offset with the body.
constexpr float MaximumCircleOffset = 1e-4f;

glm::vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

} // namespace

void PhysicsWorld::Impl::AddCrowdMember(PhysicsBodySlot& slot, std::uint32_t bodyIndex, const BodyDef& def)
{
    CrowdMember member;
    member.Position = ToVec(ToPlane(def.Position));
    member.Angle = PlaneAngleOf(def.Rotation);
    member.PlacedOrigin = member.Position;
    member.PlacedAngle = member.Angle;
    if (def.Type == BodyType::Dynamic)
        member.Velocity = ToVec(ToPlane(def.LinearVelocity));
    member.LinearDamping = def.LinearDamping;
    member.AngularDamping = def.AngularDamping;
    member.InverseMass = def.Type == BodyType::Dynamic ? 1.0f / def.Mass : 0.0f;
    member.Type = def.Type;
    member.Body = bodyIndex;
    slot.Index = static_cast<std::uint32_t>(Crowd.Members.size());
    Crowd.Members.push_back(member);
}

void PhysicsWorld::Impl::RemoveCrowdMember(PhysicsBodySlot& slot)
{
    CrowdMember& member = MemberOf(slot);
    member.Removed = true;
    member.Radius = 0.0f;
    member.HasPlacement = false;
    CrowdHasRemovals = true;
}

void PhysicsWorld::Impl::CompactCrowd()
{
    if (!CrowdHasRemovals)
        return;
    CrowdHasRemovals = false;
    auto& members = Crowd.Members;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].Removed)
            continue;
        if (kept != i) {
            members[kept] = members[i];
            Bodies.At(members[kept].Body).Index = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    members.resize(kept);
}

void PhysicsWorld::Impl::SetCrowdType(PhysicsBodySlot& slot, BodyType type)
{
    CrowdMember& member = MemberOf(slot);
    if (member.HasPlacement) {
        // As with a Box2D body: the waiting placement is carried out at once.
        member.HasPlacement = false;
        member.Position = member.PlacedOrigin;
        member.Angle = member.PlacedAngle;
        Crowd.MarkLoose(slot.Index);
    }
    member.Type = type;
    member.InverseMass = type == BodyType::Dynamic ? 1.0f / slot.Mass : 0.0f;
    if (type != BodyType::Dynamic) {
        member.Velocity = glm::vec2(0.0f);
        member.AngularVelocity = 0.0f;
    }
}

bool PhysicsWorld::Impl::AddCrowdCircle(PhysicsBodySlot& slot, const ColliderDef& def)
{
    CrowdMember& member = MemberOf(slot);
    const float offset = std::hypot(def.Offset.x, def.Offset.z);
    if (def.Shape != ColliderShape::Circle || offset > MaximumCircleOffset || slot.ColliderCount != 0) {
        Engine::Log::Warn("Physics: a crowd body takes one circle collider at its centre; this collider is refused");
        return false;
    }
    member.Radius = def.Radius;
    member.Layer = def.Layer;
    member.Enabled = def.Enabled;
    member.Trigger = def.IsTrigger;
    Crowd.MarkLoose(slot.Index);
    Crowd.NoteLayer(def.Layer);
    return true;
}

void PhysicsWorld::Impl::RemoveCrowdCircle(PhysicsBodySlot& slot)
{
    MemberOf(slot).Radius = 0.0f;
}

void PhysicsWorld::Impl::StepCrowd(float seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    CompactCrowd();
    if (!Crowd.Members.empty()) {
        Crowd.Begin(seconds, CollisionRows);
        GatherObstacles();
        Crowd.Relax(Obstacles, Movers);
        Crowd.End(seconds);
        ApplyMoverShifts();
    }
    LastCrowdSeconds += std::chrono::duration<double>(Clock::now() - start).count();
}

void PhysicsWorld::Impl::GatherObstacles()
{
    Obstacles.clear();
    Movers.clear();
    MoverBodies.clear();
    glm::vec2 lower;
    glm::vec2 upper;
    if (!Crowd.Bounds(lower, upper))
        return;

    struct Gather final : b2QueryCallback {
        Impl& Self;
        explicit Gather(Impl& self) : Self(self) {}
        bool ReportFixture(b2Fixture* fixture) override
        {
            const b2Filter& filter = fixture->GetFilterData();
            if (fixture->IsSensor() || filter.maskBits == 0)
                return true; // triggers and switched-off colliders meet nothing
            Self.AddObstacle(*fixture);
            return true;
        }
    } gather(*this);
    b2AABB box;
    box.lowerBound.Set(lower.x, lower.y);
    box.upperBound.Set(upper.x, upper.y);
    World->QueryAABB(&gather, box);
}

void PhysicsWorld::Impl::AddObstacle(b2Fixture& fixture)
{
    b2Body& body = *fixture.GetBody();
    const b2Transform& transform = body.GetTransform();
    CrowdObstacle obstacle;
    obstacle.Origin = ToVec(transform.p);
    obstacle.Cos = transform.q.c;
    obstacle.Sin = transform.q.s;
    obstacle.Category = fixture.GetFilterData().categoryBits;
    obstacle.Mask = fixture.GetFilterData().maskBits;
    const b2AABB& bounds = fixture.GetAABB(0);
    obstacle.Lower = ToVec(bounds.lowerBound);
    obstacle.Upper = ToVec(bounds.upperBound);
    const b2Shape& shape = *fixture.GetShape();
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        obstacle.Centre = ToVec(circle.m_p);
        obstacle.Radius = circle.m_radius;
    } else if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        obstacle.VertexCount = polygon.m_count;
        for (int i = 0; i < polygon.m_count; ++i) {
            obstacle.Vertices[i] = ToVec(polygon.m_vertices[i]);
            obstacle.Normals[i] = ToVec(polygon.m_normals[i]);
        }
        obstacle.Radius = polygon.m_radius;
    } else {
        return; // the world makes no other shapes
    }
    if (body.GetType() == b2_dynamicBody) {
        const auto known = std::find(MoverBodies.begin(), MoverBodies.end(), &body);
        obstacle.Mover = static_cast<int>(known - MoverBodies.begin());
        if (known == MoverBodies.end()) {
            MoverBodies.push_back(&body);
            Movers.push_back({body.GetMass() > 0.0f ? 1.0f / body.GetMass() : 0.0f, glm::vec2(0.0f)});
        }
    }
    Obstacles.push_back(obstacle);
}

void PhysicsWorld::Impl::ApplyMoverShifts()
{
    for (std::size_t i = 0; i < Movers.size(); ++i) {
        const glm::vec2 shift = Movers[i].Shift;
        if (shift == glm::vec2(0.0f))
            continue;
        b2Body& body = *MoverBodies[i];
        body.SetTransform(body.GetPosition() + b2Vec2(shift.x, shift.y), body.GetAngle());
    }
}

} // namespace Engine
