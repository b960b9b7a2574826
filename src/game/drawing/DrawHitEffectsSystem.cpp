// A number rises on an easing curve, pops in larger for its first tenth of a second and fades
// over its last third. Its digits are laid out around its centre along world X, which is the
// screen's horizontal under the game's camera.
#include "game/drawing/DrawHitEffectsSystem.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/drawing/DigitLooks.h"
#include "game/drawing/HitEffects.h"
#include "game/core/PlayerPace.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

constexpr float NumberRise = 1.4f;    // units over a number's life
constexpr float DigitSize = 0.75f;    // height of a digit in units
constexpr float PopSeconds = 0.1f;

glm::u8vec4 Faded(glm::vec4 color, float alpha) { return Engine::ToColor32({color.r, color.g, color.b, color.a * alpha}); }

} // namespace

void DrawHitEffectsSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _effects = injector.Get<HitEffects>();
    _time = PlayerPace::FindClock(injector);
}

void DrawHitEffectsSystem::Init(Engine::Ecs::Systems&)
{
    if (!_effects)
        return;
    _flashes.Allocate(_effects->Flashes);
    _sparks.Allocate(_effects->Sparks);
    for (std::size_t digit = 0; digit < _digits.size(); ++digit)
        _digits[digit].Allocate(_effects->Digits[digit]);
}

void DrawHitEffectsSystem::Run(Engine::Ecs::Systems&)
{
    if (!_effects)
        return;
    DrawFlashes();
    DrawSparks();
    DrawNumbers();
    // Aged after drawing, so that even at a low frame rate every effect shows at least once.
    if (_time)
        _effects->Advance(_time->DeltaTime());
}

void DrawHitEffectsSystem::DrawFlashes()
{
    _flashes.Begin();
    for (const MuzzleFlashRecord& flash : _effects->FlashPool().Items()) {
        const float left = 1.0f - std::clamp(flash.AgeSeconds / HitEffects::FlashSeconds, 0.0f, 1.0f);
        if (_flashes.Capacity() - _flashes.Count() < 2)
            break;
        Engine::Particle& glow = _flashes.Next();
        glow.Position = flash.Position;
        glow.RotationDegrees = glm::vec3(0.0f);
        glow.Color = Faded({1.0f, 0.62f, 0.20f, 0.75f}, left);
        glow.Size = glm::vec3(1.9f * (0.6f + 0.4f * left));
        Engine::Particle& core = _flashes.Next();
        core.Position = flash.Position;
        core.RotationDegrees = glm::vec3(0.0f);
        core.Color = Faded({1.0f, 0.96f, 0.78f, 1.0f}, left);
        core.Size = glm::vec3(0.8f * (0.5f + 0.5f * left));
    }
    _flashes.HandTo(_effects->Flashes);
}

void DrawHitEffectsSystem::DrawSparks()
{
    _sparks.Begin();
    for (const SparkRecord& spark : _effects->SparkPool().Items()) {
        if (_sparks.IsFull())
            break;
        const float t = std::clamp(spark.AgeSeconds / std::max(spark.LifeSeconds, 1e-3f), 0.0f, 1.0f);
        Engine::Particle& particle = _sparks.Next();
        particle.Position = spark.Position;
        particle.RotationDegrees = glm::vec3(0.0f);
        const glm::vec4 hot {1.0f, 0.95f, 0.65f, 1.0f};
        const glm::vec4 cool {1.0f, 0.45f, 0.10f, 1.0f};
        particle.Color = Faded(hot + (cool - hot) * t, 1.0f - t * t);
        particle.Size = glm::vec3(0.34f * (1.0f - 0.5f * t));
    }
    _sparks.HandTo(_effects->Sparks);
}

void DrawHitEffectsSystem::DrawNumbers()
{
    for (ParticleBatch& batch : _digits)
        batch.Begin();
    for (const DamageNumberRecord& number : _effects->NumberPool().Items())
        DrawNumber(number);
    for (std::size_t digit = 0; digit < _digits.size(); ++digit)
        _digits[digit].HandTo(_effects->Digits[digit]);
}

void DrawHitEffectsSystem::DrawNumber(const DamageNumberRecord& number)
{
    const float t = std::clamp(number.AgeSeconds / HitEffects::NumberSeconds, 0.0f, 1.0f);
    const float rise = NumberRise * (1.0f - (1.0f - t) * (1.0f - t));
    const float pop = number.AgeSeconds < PopSeconds ? 1.0f + 0.4f * (1.0f - number.AgeSeconds / PopSeconds) : 1.0f;
    const float alpha = t < 2.0f / 3.0f ? 1.0f : 1.0f - (t - 2.0f / 3.0f) * 3.0f;
    const float size = DigitSize * pop;
    const glm::u8vec4 color = Faded({1.0f, 0.93f, 0.55f, 1.0f}, alpha);

    int digits[7];
    int count = 0;
    for (int value = std::max(number.Value, 0); count < 7;) {
        digits[count++] = value % 10;
        value /= 10;
        if (value == 0)
            break;
    }
    const float step = DigitLooks::CellWidth * size;
    const float first = (static_cast<float>(count) - 1.0f) * step * 0.5f;
    for (int i = 0; i < count; ++i) { // digits[count - 1] is the leftmost
        ParticleBatch& batch = _digits[static_cast<std::size_t>(digits[count - 1 - i])];
        if (batch.IsFull())
            continue;
        Engine::Particle& particle = batch.Next();
        particle.Position = number.Position + glm::vec3(-first + step * static_cast<float>(i), rise, 0.0f);
        particle.RotationDegrees = {DigitTiltDegrees, 0.0f, 0.0f};
        particle.Color = color;
        particle.Size = glm::vec3(size);
    }
}

} // namespace Zelvorin::Vostremar
