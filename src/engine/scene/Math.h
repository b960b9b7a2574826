#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The rotation conventions of the game world: Y is up, a rotation's forward is +Z, a yaw of
// θ degrees about +Y turns +Z towards +X.
namespace Engine::Math {

// Rotation from Euler angles in degrees: about Z by z, then about X by x, then about Y by y
// (world axes).
[[nodiscard]] glm::quat Euler(const glm::vec3& degrees);
[[nodiscard]] inline glm::quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
// Euler angles in degrees, each in 0..360, of a rotation (the inverse of Euler).
[[nodiscard]] glm::vec3 EulerAngles(const glm::quat& rotation);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
[[nodiscard]] glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// LookRotation({x, 0, z}) with the world up, to the bit: the facing of something on the ground
// towards a point on the ground, made without the steps a general forward needs.
[[nodiscard]] glm::quat FlatLookRotation(float x, float z);
// Angle between two rotations in degrees: 2 acos(min(|dot|, 1)), 0 when |dot| > 0.999999.
[[nodiscard]] float Angle(const glm::quat& a, const glm::quat& b);
// Turns `from` towards `to` by at most `maxDegrees` (spherical, unclamped past the target).
[[nodiscard]] glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// One turning step prepared for many RotateTowards calls with the same `maxDegrees` (a kind of
// enemy in one frame). It knows a cosine above which the turn surely completes this step, so
// such a call skips the arc cosine and the sines; every other call takes the general path.
class TurnStep {
public:
    explicit TurnStep(float maxDegrees);
    [[nodiscard]] float MaxDegrees() const { return _maxDegrees; }
    // RotateTowards(from, to, MaxDegrees()), to the bit.
    [[nodiscard]] glm::quat Turn(const glm::quat& from, const glm::quat& to) const;

private:
    float _maxDegrees;
    double _completesAboveCos; // |dot| at or above this: the whole remaining angle fits the step
};
// Pure yaw rotation of `degrees` about +Y.
[[nodiscard]] glm::quat Yaw(float degrees);
[[nodiscard]] inline glm::vec3 Forward(const glm::quat& rotation) { return rotation * glm::vec3(0, 0, 1); }

} // namespace Engine::Math
