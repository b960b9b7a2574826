// A mark sits where the line from the screen's centre to the enemy's screen point crosses a
// rectangle a little inside the screen's edge. Enemies behind the camera never occur under the
// game's tilted top-down view, and get no mark.
#include "game/player/OffscreenMarkers.h"

#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>
#include <cmath>

namespace Zelvorin::Vostremar {

std::optional<EdgeMark> OffscreenMarkers::Mark(glm::vec2 screenPoint, glm::vec2 viewport, float insetPixels)
{
    if (!(viewport.x > 2.0f * insetPixels) || !(viewport.y > 2.0f * insetPixels) || !std::isfinite(screenPoint.x) ||
        !std::isfinite(screenPoint.y))
        return std::nullopt;
    const bool onScreen = screenPoint.x >= 0.0f && screenPoint.y >= 0.0f && screenPoint.x <= viewport.x &&
                          screenPoint.y <= viewport.y;
    if (onScreen)
        return std::nullopt;
    // How far out, in screen sizes, along the axis it is most out on.
    const glm::vec2 outside = glm::max(glm::max(-screenPoint, screenPoint - viewport), glm::vec2(0.0f)) / viewport;
    const float beyond = std::max(outside.x, outside.y);
    if (beyond > ReachFraction)
        return std::nullopt;
    const glm::vec2 centre = viewport * 0.5f;
    const glm::vec2 half = centre - glm::vec2(insetPixels);
    const glm::vec2 towards = screenPoint - centre;
    const float scale = std::min(std::abs(towards.x) > 1e-6f ? half.x / std::abs(towards.x) : 1e9f,
                                 std::abs(towards.y) > 1e-6f ? half.y / std::abs(towards.y) : 1e9f);
    return EdgeMark {centre + towards * scale, 1.0f - beyond / ReachFraction};
}

void OffscreenMarkers::Bind(Engine::Canvas& canvas, std::vector<Engine::Image*> markers)
{
    _canvas = &canvas;
    _markers = std::move(markers);
    for (Engine::Image* marker : _markers)
        marker->SetActive(false);
}

void OffscreenMarkers::Awake() { EcsInjector::AddInjection(this); }

void OffscreenMarkers::OnDestroy()
{
    EcsInjector::RemoveInjection(this);
    if (_canvas)
        _canvas->Destroy();
    _canvas = nullptr;
    _markers.clear();
}

std::optional<Engine::ScreenView> OffscreenMarkers::View() const
{
    const auto* graphics = GetRuntime().GetService<Engine::Graphics>();
    return graphics ? graphics->MainView() : std::nullopt;
}

glm::vec2 OffscreenMarkers::Viewport() const
{
    const auto* graphics = GetRuntime().GetService<Engine::Graphics>();
    return graphics ? glm::vec2(graphics->Viewport()) : glm::vec2(0.0f);
}

bool OffscreenMarkers::Place(const EdgeMark& mark)
{
    if (_used >= _markers.size() || !_canvas)
        return false;
    Engine::Image& marker = *_markers[_used++];
    // The canvas is scaled from window pixels; markers hang from its top-left corner.
    const glm::vec2 viewport = Viewport();
    const glm::vec2 canvasSize = _canvas->Size();
    const glm::vec2 unit = viewport.x > 0.0f && viewport.y > 0.0f ? mark.Point * canvasSize / viewport : mark.Point;
    marker.AnchoredPosition = {unit.x, -unit.y};
    marker.LocalScale = glm::vec2(0.7f + 0.5f * mark.Closeness);
    marker.Color.a = 0.45f + 0.55f * mark.Closeness;
    marker.SetActive(true);
    return true;
}

void OffscreenMarkers::End()
{
    for (std::size_t i = _used; i < _markers.size(); ++i)
        _markers[i]->SetActive(false);
}

} // namespace Zelvorin::Vostremar
