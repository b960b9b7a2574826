#pragma once

// Private to the physics module's .cpp files: the Box2D side of PhysicsWorld. Nothing outside
// src/engine/physics includes this header, so Box2D stays out of every public interface.

#include "engine/core/SlotPool.h"
#include "engine/physics/CrowdSolver.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

// A body's one collider lives in its slot, and more go in a block that destroyed bodies hand on,
// so a body made in a slot freed before allocates nothing.
inline constexpr auto MaximumCollidersPerBody = static_cast<std::size_t>(PhysicsWorld::MaximumCollidersPerBody);

// The last conversion each way between a body's plane angle and a rotation. A body's pose is
// read and placed several times a frame (the bridge's pulls and pushes, the scene's transform)
// mostly with the angle or rotation of the call before, and the sine, cosine and arc tangent
// are most of what those calls cost. Keys compare by their bits, so a hit gives exactly what
// the conversion would (negative zero is its own key). Reads and placements each keep theirs
// (20 bytes each) next to the fields that they read; whether each holds a conversion yet is a
// flag of the body's slot, in room its padding left.
struct ReadConversionMemo {
    std::uint32_t AngleBits = 0;
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PlaceConversionMemo {
    std::array<std::uint32_t, 4> RotationBits{};
    float Angle = 0.0f;
};

// One body (88 bytes with the pool's generation). A crowd body has no Box2D body: its state
// is the crowd solver's member; any other body's Box2D side is apart (PhysicsBoxBody), so the
// slots of a horde carry none of it. The fields every pose read touches come last, next to the
// pool's generation that each look-up checks, so that a read meets one or two cache lines.
struct PhysicsBodySlot {
    static constexpr std::uint32_t NoColliderBlock = UINT32_MAX;
    // Cold: creation, colliders, queries (and a few flags, in room the padding left).
    // The body's colliders in creation order. Nearly every body has one, kept here; a body given
    // a second moves them all into a block of the world's (Impl::ColliderBlocks) and keeps the
    // block until it is destroyed.
    ColliderId FirstCollider;
    std::uint64_t UserData = 0;
    float Mass = 1.0f;
    std::uint32_t ColliderBlock = NoColliderBlock;
    std::uint8_t ColliderCount = 0;
    bool Crowd = false;
    // The conversions' caches are mutable: they cache pure functions, so a read may fill them.
    mutable bool PlaceMemoKnown = false;
    mutable bool ReadMemoKnown = false;
    mutable PlaceConversionMemo PlaceMemo;
    // Hot: every pose read and placement.
    // The crowd member's index (Crowd), or the Box2D side's in Impl::Boxes.
    std::uint32_t Index = 0;
    float Height = 0.0f;
    mutable ReadConversionMemo ReadMemo;
};

// The Box2D side of a body that is not in the crowd. The placement fields are written by
// SetPose and consumed by the next sub-step.
struct PhysicsBoxBody {
    b2Body* Body = nullptr;
    bool HasPlacement = false;
    b2Vec2 PlacedOrigin{0.0f, 0.0f};
    float PlacedAngle = 0.0f;
    // The part of this sub-step's velocity that came from a placement, taken away afterwards.
    b2Vec2 Drive{0.0f, 0.0f};
    float AngularDrive = 0.0f;
};

// A collider of a crowd body has no fixture; its circle is the member's.
struct PhysicsColliderSlot {
    b2Fixture* Fixture = nullptr;
    std::uint32_t Body = 0;
    PhysicsLayer Layer = 0;
    bool Enabled = true;
    bool Trigger = false;
};

struct PhysicsGroundAreaSlot {
    GroundAreaDef Def;
    float Cos = 1.0f;
    float Sin = 0.0f;
};

struct PhysicsWorld::Impl {
    std::unique_ptr<b2World> World;
    SlotPool<PhysicsBodySlot, BodyId> Bodies;
    SlotPool<PhysicsBoxBody> Boxes;
    SlotPool<PhysicsColliderSlot, ColliderId> Colliders;
    SlotPool<PhysicsGroundAreaSlot, GroundAreaId> GroundAreas;
    // The colliders of bodies with more than one, and the blocks their destroyed bodies left.
    std::vector<std::array<ColliderId, MaximumCollidersPerBody>> ColliderBlocks;
    std::vector<std::uint32_t> FreeColliderBlocks;
    // Bodies with a placement waiting for the next sub-step, and those driven by the current one.
    std::vector<std::uint32_t> Placed;
    std::vector<std::uint32_t> Driven;
    // Row n: the layers that layer n collides with.
    std::array<std::uint16_t, LayerCount> CollisionRows{};
    SubStepCallback Callback;
    int LastSubStepCount = 0;
    CrowdSolver Crowd;
    // The rest of the world as the crowd meets it, gathered afresh for every sub-step.
    std::vector<CrowdObstacle> Obstacles;
    std::vector<CrowdMover> Movers;
    std::vector<b2Body*> MoverBodies;
    bool CrowdHasRemovals = false;
    double LastCrowdSeconds = 0.0;

    // Every public call starts with one of these, so they are inline.
    [[nodiscard]] PhysicsBodySlot* Find(BodyId id) { return Bodies.Find(id); }
    [[nodiscard]] const PhysicsBodySlot* Find(BodyId id) const { return Bodies.Find(id); }
    [[nodiscard]] PhysicsColliderSlot* Find(ColliderId id) { return Colliders.Find(id); }
    [[nodiscard]] const PhysicsColliderSlot* Find(ColliderId id) const { return Colliders.Find(id); }
    [[nodiscard]] BodyId IdOf(std::uint32_t bodyIndex) const { return Bodies.HandleAt(bodyIndex); }
    [[nodiscard]] b2Filter FilterFor(const PhysicsColliderSlot& slot) const;
    // A body's colliders in creation order (PhysicsColliders.cpp).
    [[nodiscard]] std::span<const ColliderId> CollidersOf(const PhysicsBodySlot& slot) const;
    // Adds a collider at the end of the body's list (which has room for it) or takes it out.
    void AttachCollider(PhysicsBodySlot& slot, ColliderId collider);
    void DetachCollider(PhysicsBodySlot& slot, ColliderId collider);
    // Hands the body's block, if it has one, to the next body that needs one.
    void ReleaseColliderBlock(PhysicsBodySlot& slot);
    // Gives the body the mass its definition asked for, whatever its colliders' areas.
    void ApplyMass(PhysicsBodySlot& slot) const;
    // Turns waiting placements into drive velocities for a sub-step of stepSeconds.
    void ApplyPlacements(float stepSeconds);
    // Takes away what is left of the drives after the sub-step.
    void RemoveDrives();
    void MoveDirectly(PhysicsBoxBody& box, b2Vec2 origin, float angle);

    // The Box2D side of a body that is not in the crowd.
    [[nodiscard]] PhysicsBoxBody& BoxOf(const PhysicsBodySlot& slot) { return Boxes.At(slot.Index); }
    [[nodiscard]] const PhysicsBoxBody& BoxOf(const PhysicsBodySlot& slot) const { return Boxes.At(slot.Index); }

    // Crowd bodies (PhysicsCrowd.cpp).
    [[nodiscard]] CrowdMember& MemberOf(const PhysicsBodySlot& slot) { return Crowd.Members[slot.Index]; }
    [[nodiscard]] const CrowdMember& MemberOf(const PhysicsBodySlot& slot) const { return Crowd.Members[slot.Index]; }
    void AddCrowdMember(PhysicsBodySlot& slot, std::uint32_t bodyIndex, const BodyDef& def);
    void RemoveCrowdMember(PhysicsBodySlot& slot);
    void SetCrowdType(PhysicsBodySlot& slot, BodyType type);
    void PlaceCrowdMember(PhysicsBodySlot& slot, b2Vec2 origin, float angle);
    // A crowd body takes one circle at its centre; false (and nothing made) for anything else.
    [[nodiscard]] bool AddCrowdCircle(PhysicsBodySlot& slot, const ColliderDef& def);
    void RemoveCrowdCircle(PhysicsBodySlot& slot);
    // The crowd's part of a sub-step, after Box2D's.
    void StepCrowd(float seconds);
    void CompactCrowd();
    void GatherObstacles();
    void AddObstacle(b2Fixture& fixture);
    void ApplyMoverShifts();
};

[[nodiscard]] inline b2Vec2 ToPlane(glm::vec3 v) { return {v.x, v.z}; }
[[nodiscard]] inline glm::vec3 FromPlane(b2Vec2 v, float height) { return {v.x, height, v.y}; }

[[nodiscard]] inline bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

[[nodiscard]] inline bool IsFinite(glm::quat q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Box2D turns +x towards +y (world +X towards +Z); a yaw turns +Z towards +X, the other way.
[[nodiscard]] float PlaneAngleOf(glm::quat rotation);
[[nodiscard]] glm::quat YawRotationOf(float planeAngle);
// The same angle brought into [-pi, pi].
[[nodiscard]] inline float WrapAngle(float radians)
{
    // Within half a turn the remainder is the angle itself, to the bit; most turns of a frame are.
    if (std::abs(radians) <= b2_pi)
        return radians;
    return std::remainder(radians, 2.0f * b2_pi);
}
// YawRotationOf and PlaneAngleOf through the body's memo: the same figures, to the bit.
[[nodiscard]] glm::quat YawRotationOf(const PhysicsBodySlot& slot, float planeAngle);
[[nodiscard]] float PlaneAngleOf(const PhysicsBodySlot& slot, glm::quat rotation);

} // namespace Engine
