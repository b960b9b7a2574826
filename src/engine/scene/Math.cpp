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

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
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

float Angle(const glm::quat& a, const glm::quat& b)
{
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.999999f)
        return 0.0f;
    return 2.0f * std::acos(std::min(dot, 1.0f)) / Rad;
}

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
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(glm::quat(wa * from.w + wb * target.w, wa * from.x + wb * target.x,
                                    wa * from.y + wb * target.y, wa * from.z + wb * target.z));
}

glm::quat Yaw(float degrees) { return glm::angleAxis(degrees * Rad, glm::vec3(0, 1, 0)); }

} // namespace Engine::Math
