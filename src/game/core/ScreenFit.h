#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace Zelvorin::Vostremar {

// The game's canvases show the whole 1920 x 1080 reference in any window: the scale is the
// smaller of the two ratios, so nothing laid out on the reference is cut off in a short or a
// narrow window (1280 x 400 or 1024 x 600); the spare room goes to the anchored edges.
inline void FitWholeReference(Engine::Canvas& canvas)
{
    canvas.Scaler.MatchMode = Engine::ScreenMatchMode::Expand;
}

// Anchors a widget: the anchors as fractions of the parent, the pivot, the position of the
// pivot from the anchors and the size beyond the anchors' span.
inline void Place(Engine::Widget& widget, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                  glm::vec2 size)
{
    widget.AnchorMin = anchorMin;
    widget.AnchorMax = anchorMax;
    widget.Pivot = pivot;
    widget.AnchoredPosition = position;
    widget.SizeDelta = size;
}

// Stretches a widget over its parent, less a margin on every side.
inline void Fill(Engine::Widget& widget, float margin = 0.0f)
{
    Place(widget, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * margin, -2.0f * margin});
}

} // namespace Zelvorin::Vostremar
