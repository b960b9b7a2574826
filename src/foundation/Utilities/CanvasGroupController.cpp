/*
 * Keeps a canvas and its group in step with one stored alpha. SetAlpha and Start change the value
 * and UpdateAlpha pushes it to whichever of the two is bound; Bind alone applies nothing.
 */
#include "foundation/Utilities/CanvasGroupController.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/FloatEpsilon.h"

#include <algorithm>
#include <cmath>

namespace Zelvorin {

void CanvasGroupController::Bind(Engine::Canvas* canvas)
{
    Bind(canvas, canvas ? canvas->Root().FindInChildren<Engine::CanvasGroup>() : nullptr);
}

void CanvasGroupController::Bind(Engine::Canvas* canvas, Engine::CanvasGroup* canvasGroup)
{
    _canvas = canvas;
    _canvasGroup = canvasGroup;
}

void CanvasGroupController::SetAlpha(float alpha)
{
    // std::clamp would let NaN through, so finiteness is tested first. Infinity therefore gives 0,
    // not 1.
    _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    UpdateAlpha();
}

void CanvasGroupController::UpdateAlpha()
{
    const bool visible = IsVisible();
    if (_canvasGroup) {
        _canvasGroup->Enabled = visible;
        _canvasGroup->SetAlpha(_alpha);
    }
    if (_canvas)
        _canvas->Enabled = visible;
}

bool CanvasGroupController::IsVisible() const { return _alpha > FloatEpsilon::Value; }

void CanvasGroupController::Start()
{
    _alpha = 0.0f;
    UpdateAlpha();
}

} // namespace Zelvorin
