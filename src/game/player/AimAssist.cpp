/*
 * Picks the nearest enemy offset inside the aim's cone: the constructor prepares heading and cone,
 * Consider keeps the best candidate so far, and Snapped is read after the last one.
 */
#include "game/player/AimAssist.h"

#include <cmath>
#include <numbers>

namespace Zelvorin::Vostremar {

namespace {

constexpr float ShortestAim = 0.01f; // the aim of a stick at rest, or a cursor on the character

} // namespace

AimAssist::AimAssist(glm::vec2 aim) : _aim(aim), _length(glm::length(aim))
{
    if (_length > ShortestAim)
        _heading = aim / _length;
    _cosCone = std::cos(ConeDegrees * std::numbers::pi_v<float> / 180.0f);
}

void AimAssist::Consider(glm::vec2 offset)
{
    if (!(_length > ShortestAim))
        return;
    const float distance = glm::length(offset);
    // Written as negations so that a NaN distance is rejected too.
    if (!(distance > 1e-4f) || !(distance < _best))
        return;
    // Both vectors have length 1, so the dot product is the cosine of their angle; beyond 12
    // degrees it falls below about 0.978.
    if (glm::dot(offset / distance, _heading) < _cosCone)
        return;
    _best = distance;
    _target = offset / distance;
}

std::optional<glm::vec2> AimAssist::Snapped() const
{
    if (!_target)
        return std::nullopt;
    return *_target * _length;
}

} // namespace Zelvorin::Vostremar
