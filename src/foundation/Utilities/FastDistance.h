#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace Zelvorin {

// A cheap "closer than" test: rejects on any single axis before it squares anything.
struct FastDistance {
    // True when every axis difference is at most minDistance and the squared distance is below
    // minDistance squared (so points exactly minDistance apart are not close).
    [[nodiscard]] static bool Check(const glm::vec2& a, const glm::vec2& b, float minDistance)
    {
        const glm::vec2 d = a - b;
        if (std::abs(d.x) > minDistance || std::abs(d.y) > minDistance)
            return false;
        return d.x * d.x + d.y * d.y < minDistance * minDistance;
    }
    [[nodiscard]] static bool Check(const glm::vec3& a, const glm::vec3& b, float minDistance)
    {
        const glm::vec3 d = a - b;
        if (std::abs(d.x) > minDistance || std::abs(d.y) > minDistance || std::abs(d.z) > minDistance)
            return false;
        return d.x * d.x + d.y * d.y + d.z * d.z < minDistance * minDistance;
    }
};

} // namespace Zelvorin
