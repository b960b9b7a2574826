#include "engine/scene/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

namespace {
constexpr float Rad = 3.14159265358979323846f / 180.0f;

float Wrap360(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

glm::quat Euler(const glm::vec3& degrees)
{
    const glm::quat qx = glm::angleAxis(degrees.x * Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(degrees.y * Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(degrees.z * Rad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerAngles(const glm::quat& rotation)
{
    // R = Ry * Rx * Rz; the matrix element m[2][1] (column 1, row 2 in math terms) is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn about the vertical into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x / Rad), Wrap360(y / Rad), Wrap360(z / Rad)};
}

namespace {

// The body of LookRotation, inlined into both entry points: with the forward's height and the
// up axis known to be 0 and (0, 1, 0), the compiler drops only the steps whose result it can
// prove (a product with 1, a difference with a zero), so the flat form gives the same bits.
[[gnu::always_inline]] inline glm::quat LookRotationOf(const glm::vec3& forward, const glm::vec3& up)
{
    const float length = glm::length(forward);
    if (!(length > 1e-6f))
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f)
        right = glm::cross(glm::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

} // namespace

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) { return LookRotationOf(forward, up); }

glm::quat FlatLookRotation(float x, float z) { return LookRotationOf({x, 0.0f, z}, {0.0f, 1.0f, 0.0f}); }

float Angle(const glm::quat& a, const glm::quat& b)
{
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.999999f)
        return 0.0f;
    return 2.0f * std::acos(std::min(dot, 1.0f)) / Rad;
}

namespace {

// normalize(wa * from + wb * target), component by component.
inline glm::quat Blend(const glm::quat& from, const glm::quat& target, float wa, float wb)
{
    return glm::normalize(glm::quat(wa * from.w + wb * target.w, wa * from.x + wb * target.x,
                                    wa * from.y + wb * target.y, wa * from.z + wb * target.z));
}

} // namespace

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees)
{
    // The angle between the two (as Angle gives it) and the arc of the interpolation come from
    // the same arc cosine of |dot|: taken once, the figures are the same to the bit.
    const float dot = glm::dot(from, to);
    const float cosTheta = std::abs(dot);
    if (cosTheta > 0.999999f)
        return to;
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float angle = 2.0f * theta / Rad;
    if (angle == 0.0f)
        return to;
    const float t = std::min(1.0f, maxDegrees / angle);
    // Unclamped spherical interpolation along the shorter arc.
    const glm::quat target = dot < 0.0f ? -to : to;
    const float sinTheta = std::sin(theta);
    if (sinTheta < 1e-6f)
        return glm::normalize(glm::mix(from, target, t));
    return Blend(from, target, std::sin((1.0f - t) * theta) / sinTheta, std::sin(t * theta) / sinTheta);
}

// RotateTowards goes the whole way (t = 1) when maxDegrees / angle rounds to at least 1, that
// is when the float angle is at most maxDegrees. Past its early return |dot| <= 0.999999, so
// the half angle is at least 0.0014 and its sine far from 0; the float angle exceeds the exact
// one 2 acos(|dot|) by a few parts in 10^7 at most (the arc cosine, the doubling, the degree
// conversion). A cosine for (1 - 1e-3) maxDegrees leaves room for a thousand times that. When
// the turn completes, the interpolation weights are exactly sin(0) / sin(theta) = 0 and
// sin(theta) / sin(theta) = 1, so the short cut blends with those and gets the same bits.
TurnStep::TurnStep(float maxDegrees) : _maxDegrees(maxDegrees), _completesAboveCos(2.0)
{
    if (maxDegrees > 0.0f) {
        constexpr double Pi = 3.14159265358979323846;
        const double sureDegrees = std::min(static_cast<double>(maxDegrees) * (1.0 - 1e-3), 180.0);
        _completesAboveCos = std::cos(sureDegrees * Pi / 360.0);
    }
}

glm::quat TurnStep::Turn(const glm::quat& from, const glm::quat& to) const
{
    const float dot = glm::dot(from, to);
    const float cosTheta = std::abs(dot);
    if (cosTheta > 0.999999f)
        return to;
    if (static_cast<double>(cosTheta) >= _completesAboveCos)
        return Blend(from, dot < 0.0f ? -to : to, 0.0f, 1.0f);
    return RotateTowards(from, to, _maxDegrees);
}

glm::quat Yaw(float degrees) { return glm::angleAxis(degrees * Rad, glm::vec3(0, 1, 0)); }

} // namespace Engine::Math
