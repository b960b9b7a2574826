// The canvas scaler is a field of the panel's canvas here rather than a component found among
// scene ancestors, so "the scaler among the ancestors" is the owning canvas's. Only the
// width-or-height match mode scales the safe area; the other modes leave it in pixels.
#include "foundation/Utilities/SafeArea.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace Zelvorin {

float SafeArea::UnitsPerPixel(float referenceWidth, float referenceHeight, int screenWidth, int screenHeight,
                              float match)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    const float byWidth = referenceWidth / static_cast<float>(screenWidth);
    const float byHeight = referenceHeight / static_cast<float>(screenHeight);
    const float blend = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
    const float units = byWidth + (byHeight - byWidth) * blend;
    return std::isfinite(units) && units > 0.0f ? units : 1.0f;
}

const Engine::UiScreen* SafeArea::Screen() const
{
    const Engine::Canvas* canvas = _panel ? _panel->OwnerCanvas() : nullptr;
    return canvas ? &canvas->Screen() : nullptr;
}

void SafeArea::Adjust()
{
    const Engine::UiScreen* screen = Screen();
    if (!screen)
        return;
    float scale = 1.0f;
    const Engine::CanvasScaler& scaler = _panel->OwnerCanvas()->Scaler;
    if (scaler.MatchMode == Engine::ScreenMatchMode::MatchWidthOrHeight)
        scale = UnitsPerPixel(scaler.ReferenceResolution.x, scaler.ReferenceResolution.y, screen->Width,
                              screen->Height, scaler.MatchWidthOrHeight);
    _panel->AnchorMin = {0.0f, 0.0f};
    _panel->AnchorMax = {0.0f, 0.0f};
    _panel->Pivot = {0.0f, 0.0f};
    _panel->AnchoredPosition = scale * screen->SafeArea.Position;
    _panel->SizeDelta = scale * screen->SafeArea.Size;
}

void SafeArea::Remember(const Engine::UiScreen& screen)
{
    _screenWidth = screen.Width;
    _screenHeight = screen.Height;
}

void SafeArea::Start()
{
    Adjust();
    if (const Engine::UiScreen* screen = Screen())
        Remember(*screen);
}

void SafeArea::Update()
{
    const Engine::UiScreen* screen = Screen();
    if (!screen || (screen->Width == _screenWidth && screen->Height == _screenHeight))
        return;
    Adjust();
    Remember(*screen);
}

} // namespace Zelvorin
