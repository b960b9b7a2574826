#pragma once

#include "engine/ui/Canvas.h"

namespace Zelvorin::Vostremar {

// The game's canvases show the whole 1920 x 1080 reference in any window: the scale is the
// smaller of the two ratios, so nothing laid out on the reference is cut off in a short or a
// narrow window (1280 x 400 or 1024 x 600); the spare room goes to the anchored edges.
inline void FitWholeReference(Engine::Canvas& canvas)
{
    canvas.Scaler.MatchMode = Engine::ScreenMatchMode::Expand;
}

} // namespace Zelvorin::Vostremar
