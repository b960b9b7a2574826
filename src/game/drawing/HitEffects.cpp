/*
 * Effects enter the pools at age zero through the Add methods, and Advance then ages them, moves
 * the sparks and removes what has run out. Flashes and numbers keep their starting position in the
 * record. Sparks and numbers draw from one shared random state, so the order of the Add calls
 * shapes the scatter.
 */
#include "game/drawing/HitEffects.h"

#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelvorin::Vostremar {

namespace {

constexpr float SparkGravity = 18.0f; // units per second squared, down
constexpr float SparkDrag = 4.0f;     // fraction of speed lost per second

} // namespace

void HitEffects::Awake() { EcsInjector::AddInjection(this); }

void HitEffects::OnDestroy() { EcsInjector::RemoveInjection(this); }

// xorshift32: cheap, and apart from the game's own random sequence.
float HitEffects::NextRandom()
{
    // The state must never be zero, since shifts and xors would keep it there; from a nonzero seed
    // these steps cannot reach it.
    _randomState ^= _randomState << 13;
    _randomState ^= _randomState >> 17;
    _randomState ^= _randomState << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(_randomState >> 8) / 16777216.0f;
}

void HitEffects::AddFlash(const glm::vec3& muzzle) { _flashes.Add({muzzle, 0.0f}); }

void HitEffects::AddSparks(const glm::vec3& point, const glm::vec3& away)
{
    const glm::vec2 ground(away.x, away.z);
    const float length = glm::length(ground);
    // With no usable ground direction, such as straight up, the sparks head along -Z instead of
    // dividing by almost zero.
    const glm::vec2 heading = length > 1e-5f ? ground / length : glm::vec2(0.0f, -1.0f);
    for (int i = 0; i < SparksPerHit; ++i) {
        const float angle = (NextRandom() - 0.5f) * 2.2f; // about 63 degrees to either side
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const glm::vec2 spread(heading.x * c - heading.y * s, heading.x * s + heading.y * c);
        const float speed = 4.0f + 6.0f * NextRandom();
        const glm::vec3 velocity(spread.x * speed, 1.5f + 4.0f * NextRandom(), spread.y * speed);
        _sparks.Add({point, velocity, 0.0f, 0.16f + 0.16f * NextRandom()});
    }
}

void HitEffects::AddNumber(const glm::vec3& point, float damage)
{
    // Clamping would let NaN through, and casting that to int is undefined.
    if (!std::isfinite(damage))
        return;
    // Clamped before rounding: 0.3 shows as 1 and 12.5 as 13.
    const float rounded = std::round(std::clamp(damage, 1.0f, 999999.0f));
    const float drift = (NextRandom() - 0.5f) * 0.8f; // numbers of one crowd do not stack exactly
    _numbers.Add({point + glm::vec3(drift, 0.0f, 0.0f), static_cast<int>(rounded), 0.0f});
}

void HitEffects::Advance(float seconds)
{
    // Written negated so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f))
        return;
    for (MuzzleFlashRecord& flash : _flashes.Items())
        flash.AgeSeconds += seconds;
    _flashes.RemoveIf([](const MuzzleFlashRecord& flash) { return flash.AgeSeconds >= FlashSeconds; });
    // A step of 0.1 s keeps 0.6 of the speed; from 0.25 s on, the floor of zero stops the spark
    // rather than reversing it.
    const float keep = std::max(1.0f - SparkDrag * seconds, 0.0f);
    for (SparkRecord& spark : _sparks.Items()) {
        spark.AgeSeconds += seconds;
        spark.Velocity.y -= SparkGravity * seconds;
        spark.Velocity *= keep;
        // Uses the velocity just updated, so gravity and drag already count in this step.
        spark.Position += spark.Velocity * seconds;
    }
    _sparks.RemoveIf([](const SparkRecord& spark) { return spark.AgeSeconds >= spark.LifeSeconds; });
    for (DamageNumberRecord& number : _numbers.Items())
        number.AgeSeconds += seconds;
    _numbers.RemoveIf([](const DamageNumberRecord& number) { return number.AgeSeconds >= NumberSeconds; });
}

} // namespace Zelvorin::Vostremar
