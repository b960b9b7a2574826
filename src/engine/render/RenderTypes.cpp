/*
 * Converts colour channels between sRGB encoding and linear light with the standard piecewise
 * curve, clamping inputs to 0..1 first; alpha is clamped too but otherwise passes through
 * unchanged.
 */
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

} // namespace Engine
