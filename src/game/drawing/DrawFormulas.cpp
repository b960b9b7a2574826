// Spin angles are reduced to one turn before they are written: the particle shader takes the
// sine of the angle, and a raw angle grows by 360 every second of play (a twenty-minute run
// reaches 430,000 degrees, where GPU sines lose whole degrees). The reduction uses the
// fraction of turns, so it is exact for every whole turn.
#include "game/drawing/DrawFormulas.h"

#include "engine/scene/Math.h"
#include "game/core/WeaponComponents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zelvorin::Vostremar::DrawFormulas {

namespace {

constexpr float NearDistance = 40.0f;
constexpr glm::vec4 GemYellow {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr glm::vec4 GemGreen {0.0f, 1.0f, 0.0f, 1.0f};

float TurnsToDegrees(float turns)
{
    if (!std::isfinite(turns))
        return 0.0f;
    const float fraction = turns - std::floor(turns);
    return std::min(fraction * DrawSettings::RotationSpeed, DrawSettings::RotationSpeed * 0.99999994f);
}

float WrapDegrees(float degrees)
{
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

float SpinAngle(float gameTime, bool paused, float initialTime)
{
    const float p = paused ? 1.0f : 0.0f;
    return TurnsToDegrees(gameTime * (1.0f - p) + initialTime);
}

float MedKitAngle(float gameTime, bool paused)
{
    const float p = paused ? 1.0f : 0.0f;
    return TurnsToDegrees(gameTime * 0.5f * (1.0f - p));
}

glm::vec4 GemColor(float gameTime)
{
    const float s = std::clamp(std::sin(2.0f * std::numbers::pi_v<float> * gameTime), 0.0f, 1.0f);
    return GemYellow + (GemGreen - GemYellow) * s;
}

float FlightProgress(float time, float duration)
{
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(time / duration, 0.0f, 1.0f);
}

glm::vec4 ProjectileColor(const ProjectileVisual& visual, float progress)
{
    return visual.StartColor + (visual.EndColor - visual.StartColor) * progress;
}

glm::vec3 ProjectileSize(const ProjectileVisual& visual, float progress)
{
    return visual.StartSize + (visual.EndSize - visual.StartSize) * progress;
}

glm::vec3 ProjectileRotation(const glm::quat& rotation)
{
    // Our particles turn by their yaw exactly as a transform does (+Z towards +X). A flat
    // particle's length (its x size) lies along the heading h at yaw h - 90; the yaw 90 - h
    // would turn it the other way and draw bolts crosswise on every diagonal.
    const glm::vec3 e = Engine::Math::EulerAngles(rotation);
    return {90.0f, WrapDegrees(e.y - 90.0f), e.z};
}

float ShadowBaseAlpha(bool linearColorSpace) { return linearColorSpace ? 0.75f : 0.33f; }

float DyingShadowAlpha(float baseAlpha, float deadTime, float deadDuration)
{
    const float left = deadDuration > 0.0f ? 1.0f - 3.0f * deadTime / deadDuration : 0.0f;
    return std::clamp(baseAlpha * std::clamp(left, 0.0f, 1.0f), 0.0f, 1.0f);
}

bool IsNearPlayer(const std::optional<glm::vec3>& player, const glm::vec3& position)
{
    if (!player)
        return true;
    const glm::vec3 d = *player - position;
    if (std::abs(d.x) > NearDistance || std::abs(d.y) > NearDistance || std::abs(d.z) > NearDistance)
        return false;
    return glm::dot(d, d) < NearDistance * NearDistance;
}

} // namespace Zelvorin::Vostremar::DrawFormulas
