#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace Zelvorin::Vostremar {

struct ProjectileVisual;

// Authored constants of the particle drawing.
struct DrawSettings {
    // Spin rate of the turning pick-ups, degrees per second.
    static constexpr float RotationSpeed = 360.0f;
};

// The pure look formulas of the drawing systems. Angles are degrees, times seconds.
namespace DrawFormulas {

// Yaw of a pick-up that turns once per second from its own phase: (t(1 - p) + initial) x 360,
// reduced to 0..360. `paused` drops the time term, leaving the fixed phase angle.
[[nodiscard]] float SpinAngle(float gameTime, bool paused, float initialTime);
// Yaw of a med-kit: half a turn per second, all in step, 0 while paused; in 0..360.
[[nodiscard]] float MedKitAngle(float gameTime, bool paused);

// Experience gems: the yellow (255, 235, 4) blended to green by clamp(sin(2 pi t), 0, 1).
[[nodiscard]] glm::vec4 GemColor(float gameTime);

// How far through its flight a projectile is: clamp(time / duration, 0, 1); a flight of no
// duration counts as over.
[[nodiscard]] float FlightProgress(float time, float duration);
[[nodiscard]] glm::vec4 ProjectileColor(const ProjectileVisual& visual, float progress);
[[nodiscard]] glm::vec3 ProjectileSize(const ProjectileVisual& visual, float progress);
// Particle rotation of a projectile: laid flat (x 90), its length along the heading, its roll
// carried in z.
[[nodiscard]] glm::vec3 ProjectileRotation(const glm::quat& rotation);

// Shadow alpha: a0 for the linear colour space, the lighter 0.33 for gamma.
[[nodiscard]] float ShadowBaseAlpha(bool linearColorSpace);
// Alpha of a dying caster's shadow: a0 fading to 0 over the first third of the death.
[[nodiscard]] float DyingShadowAlpha(float baseAlpha, float deadTime, float deadDuration);
// Whether a shadow at `position` is drawn: within 40 units of the player on every axis and
// strictly inside the 40-unit sphere; always when there is no player.
[[nodiscard]] bool IsNearPlayer(const std::optional<glm::vec3>& player, const glm::vec3& position);

} // namespace DrawFormulas

} // namespace Zelvorin::Vostremar
