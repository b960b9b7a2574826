#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float SrgbToLinear(float encoded)
{
    const float c = std::clamp(encoded, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float linear)
{
    const float c = std::clamp(linear, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec4 SrgbToLinear(glm::vec4 color)
{
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b), std::clamp(color.a, 0.0f, 1.0f)};
}

glm::u8vec4 ToColor32(glm::vec4 color)
{
    glm::u8vec4 result;
    for (int i = 0; i < 4; ++i) {
        const float channel = std::isnan(color[i]) ? 0.0f : std::clamp(color[i], 0.0f, 1.0f);
        // nearbyint rounds half to even in the default rounding mode.
        result[i] = static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));
    }
    return result;
}

} // namespace Engine
