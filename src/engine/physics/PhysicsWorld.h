#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace Engine {

// One scene's physics: bodies and colliders on the ground plane (world x and z), static ground
// areas for 3D rays, layers with a collision matrix, and closest-hit queries. Every handle is
// tested for life; a destroyed or null handle is ignored by writes and gives defaults on reads.
// Main thread only; nothing here throws.
class PhysicsWorld {
public:
    // Advance splits a frame into equal sub-steps no longer than this.
    static constexpr float MaximumSubStepSeconds = 1.0f / 40.0f;
    // A longer Advance is cut to this (a stalled frame must not run hundreds of sub-steps).
    static constexpr float MaximumAdvanceSeconds = 1.0f;
    // A shorter Advance does nothing, as time standing still does: the clock of a pause eases
    // towards 0 and passes through tiny (denormal) steps, and Box2D and the placement drives
    // divide by the step, which would make every velocity infinite and every position NaN.
    static constexpr float MinimumAdvanceSeconds = 1.0e-6f;
    // A body takes at most this many colliders (kept in the body, so a spawn allocates none).
    static constexpr int MaximumCollidersPerBody = 8;

    using SubStepCallback = std::function<void(float subStepSeconds)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Runs the simulation for scaledDeltaSeconds in equal sub-steps of at most
    // MaximumSubStepSeconds; less than MinimumAdvanceSeconds, or non-finite time, does nothing
    // at all.
    void Advance(float scaledDeltaSeconds);
    // Called before every sub-step with its length (the fixed-step hook); empty clears it.
    void SetSubStepCallback(SubStepCallback callback);
    // Sub-steps run by the last Advance (0 when it did nothing).
    [[nodiscard]] int LastSubStepCount() const;
    // Real time the crowd solver took in the last Advance, in seconds (part of its whole time).
    [[nodiscard]] double LastCrowdSeconds() const;

    // Bodies. An invalid definition (non-finite numbers, mass not above 0) gives the null handle.
    // A crowd body keeps its crowd part for life.
    [[nodiscard]] BodyId CreateBody(const BodyDef& def);
    // Destroys the body and all its colliders; their handles die with it.
    void DestroyBody(BodyId body);
    [[nodiscard]] bool IsAlive(BodyId body) const;
    [[nodiscard]] int BodyCount() const;
    [[nodiscard]] std::uint64_t GetUserData(BodyId body) const;
    [[nodiscard]] BodyType GetBodyType(BodyId body) const;
    // Switching to kinematic or static stops the body and carries out a pending placement at once.
    void SetBodyType(BodyId body, BodyType type);

    // The body's pose: the pose last placed when a placement waits for the next step, else the
    // simulated one. The rotation read is always a pure yaw.
    [[nodiscard]] glm::vec3 GetPosition(BodyId body) const;
    [[nodiscard]] glm::quat GetRotation(BodyId body) const;
    // Both at once, as GetPosition and GetRotation give them (one look-up for the per-frame copies).
    void GetPose(BodyId body, glm::vec3& position, glm::quat& rotation) const;
    // Places the body. A dynamic body is carried there by the next sub-step as a velocity added
    // to its own (contacts can hold it back; impulses keep acting), unless the placement is too
    // far for one sub-step. Kinematic and static bodies, and those far placements, move at once.
    // The height is taken as given; only the yaw of the rotation is kept.
    void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    void SetPosition(BodyId body, glm::vec3 position);
    void SetRotation(BodyId body, glm::quat rotation);

    // Horizontal velocity in world units per second (y is always 0 and ignored when written).
    // Only dynamic bodies take velocities; a kinematic body reads (0, 0, 0).
    [[nodiscard]] glm::vec3 GetLinearVelocity(BodyId body) const;
    void SetLinearVelocity(BodyId body, glm::vec3 velocity);
    // Radians per second about the world axes; only the y component exists.
    [[nodiscard]] glm::vec3 GetAngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, glm::vec3 velocity);
    // An instantaneous change of momentum (mass × velocity) at the centre; the vertical part is
    // dropped. Kinematic and static bodies ignore it.
    void AddImpulse(BodyId body, glm::vec3 impulse);
    // A push away from centre, strength × (1 − distance / radius) from the body's centre, nothing
    // at or beyond radius. upwardsModifier lowers the apparent centre for the direction only, as
    // if to lift the body; the lift itself is dropped, only the horizontal part pushes.
    void AddExplosionImpulse(BodyId body, float strength, glm::vec3 centre, float radius,
                             float upwardsModifier = 0.0f);

    // Colliders. A dead body or an invalid definition gives the null handle, and so does a
    // collider past MaximumCollidersPerBody or any collider of a crowd body but one circle at
    // its centre.
    [[nodiscard]] ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    void DestroyCollider(ColliderId collider);
    [[nodiscard]] bool IsAlive(ColliderId collider) const;
    [[nodiscard]] BodyId GetBody(ColliderId collider) const;
    // The body's live colliders in creation order; valid until a body or collider is created
    // or destroyed. Empty for a dead body.
    [[nodiscard]] std::span<const ColliderId> GetColliders(BodyId body) const;
    // A disabled collider neither collides nor is found by queries.
    void SetEnabled(ColliderId collider, bool enabled);
    [[nodiscard]] bool IsEnabled(ColliderId collider) const;
    [[nodiscard]] bool IsTrigger(ColliderId collider) const;
    // Layers above 15 are refused.
    void SetLayer(ColliderId collider, PhysicsLayer layer);
    [[nodiscard]] PhysicsLayer GetLayer(ColliderId collider) const;

    // The collision matrix, symmetric; every pair of layers collides until told otherwise.
    void SetLayersCollide(PhysicsLayer a, PhysicsLayer b, bool collide);
    [[nodiscard]] bool LayersCollide(PhysicsLayer a, PhysicsLayer b) const;

    // Ground areas. An invalid definition gives the null handle.
    [[nodiscard]] GroundAreaId CreateGroundArea(const GroundAreaDef& def);
    void DestroyGroundArea(GroundAreaId area);
    [[nodiscard]] bool IsAlive(GroundAreaId area) const;

    // The nearest collider or ground area on layers of mask along the ray, triggers included,
    // up to maxDistance. Colliders stand as upright prisms, so the ray meets them where its
    // ground track does; ground areas are met exactly in 3D. A ray that starts inside a
    // collider does not report that collider. Bodies are where the last step left them.
    [[nodiscard]] std::optional<PhysicsHit> RayCast(glm::vec3 origin, glm::vec3 direction,
                                                    float maxDistance, LayerMask mask) const;
    // One collider or ground area on layers of mask that a sphere touches, triggers included
    // (which one, when several do, is unspecified). Against the upright colliders the sphere
    // is its circle on the ground; ground areas are met in 3D. A radius of 0 tests a point.
    // Bodies are where the last step left them. Point is the centre asked about.
    [[nodiscard]] std::optional<PhysicsHit> OverlapSphere(glm::vec3 centre, float radius,
                                                          LayerMask mask) const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
