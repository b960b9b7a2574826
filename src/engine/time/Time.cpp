/*
 * Advances the scaled and unscaled clocks from one cleaned, capped frame time.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Time::BeginFrame(double rawSeconds)
{
    if (!std::isfinite(rawSeconds) || rawSeconds < 0.0)
        rawSeconds = 0.0;
    const double unscaled = std::min(rawSeconds, static_cast<double>(MaximumDeltaSeconds));
    _unscaledDeltaPrecise = unscaled;
    _unscaledDeltaTime = static_cast<float>(unscaled);
    // Scaling follows the cut: 0.5 s at scale 2 gives 2/3 s, not 1 s.
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += static_cast<double>(_deltaTime);
    _unscaledTime += unscaled;
    ++_frameCount;
}

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f)
        return;
    _timeScale = scale;
}

} // namespace Engine
