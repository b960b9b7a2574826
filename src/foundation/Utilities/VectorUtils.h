#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <numbers>

namespace Zelvorin {

// Angles to unit directions in the x-y plane (0 points along +x, angles grow towards +y).
struct VectorUtils {
    [[nodiscard]] static glm::vec2 RadianToVector2(float radians) { return {std::cos(radians), std::sin(radians)}; }
    [[nodiscard]] static glm::vec2 DegreeToVector2(float degrees)
    {
        return RadianToVector2(degrees * (std::numbers::pi_v<float> / 180.0f));
    }
};

} // namespace Zelvorin
