// The width-or-height match blends the two inverse ratios (reference units per pixel) in a
// straight line rather than blending their logarithms: a pixel rectangle converted to canvas
// units with the same blend, as the safe-area fitting does, then lands exactly on the screen
// for every match factor, not only at 0 and 1.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const
{
    float factor = 1.0f;
    const bool validScreen = screenSize.x > 0.0f && screenSize.y > 0.0f;
    const bool validReference = ReferenceResolution.x > 0.0f && ReferenceResolution.y > 0.0f;
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        factor = ConstantScaleFactor;
    } else if (validScreen && validReference) {
        const glm::vec2 ratio = screenSize / ReferenceResolution;
        switch (MatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::isfinite(MatchWidthOrHeight) ? std::clamp(MatchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
            const float unitsPerPixel = 1.0f / ratio.x + (1.0f / ratio.y - 1.0f / ratio.x) * match;
            factor = 1.0f / unitsPerPixel;
            break;
        }
        case ScreenMatchMode::Expand:
            factor = std::min(ratio.x, ratio.y);
            break;
        case ScreenMatchMode::Shrink:
            factor = std::max(ratio.x, ratio.y);
            break;
        }
    }
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

Canvas::Canvas(std::string name, const UiScreen& screen)
    : Name(std::move(name)), _screen(&screen), _root(std::make_unique<Widget>("Root"))
{
    _root->AnchorMin = {0.0f, 0.0f};
    _root->AnchorMax = {1.0f, 1.0f};
    _root->SizeDelta = {0.0f, 0.0f};
    _root->AttachToCanvas(this);
}

Canvas::~Canvas() = default;

} // namespace Engine
