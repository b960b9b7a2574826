// A number rises on an easing curve, pops in larger for its first tenth of a second and fades
// over its last third. Its digits are laid out around its centre along world X, which is the
// screen's horizontal under the game's camera. Each lit segment of a digit is one particle of
// the same bar mesh, so every number of every value shares one draw call; the bars write depth,
// so a bar's outline never covers the face of the bar it meets at a corner.
#include "game/drawing/DrawHitEffectsSystem.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/drawing/DigitLooks.h"
#include "game/drawing/HitEffects.h"
#include "game/core/PlayerPace.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

constexpr float NumberRise = 1.4f;    // units over a number's life
constexpr float DigitSize = 0.75f;    // height of a digit in units
constexpr float PopSeconds = 0.1f;

constexpr glm::vec4 NumberColor {1.0f, 0.93f, 0.55f, 1.0f};

glm::u8vec4 Faded(glm::vec4 color, float alpha) { return Engine::ToColor32({color.r, color.g, color.b, color.a * alpha}); }

// The bar lies in its mesh's XY plane: a quarter turn back about X lays it in the digit's
// plane, face up, and the digit's tilt follows; a bar along Z is first turned a quarter about
// the bar's own normal.
constexpr glm::vec3 BarAlongX {DrawHitEffectsSystem::DigitTiltDegrees - 90.0f, 0.0f, 0.0f};
constexpr glm::vec3 BarAlongZ {DrawHitEffectsSystem::DigitTiltDegrees - 90.0f, 0.0f, 90.0f};

// The bars of one digit, worked out once from the digit's looks: for each lit segment its
// centre in the digit's plane (at unit size) and its turn.
struct DigitBars {
    std::size_t Count = 0;
    std::array<glm::vec2, 7> Centres {};
    std::array<glm::vec3, 7> Rotations {};
};

std::array<DigitBars, 10> MakeDigitBars()
{
    std::array<DigitBars, 10> bars {};
    for (int digit = 0; digit < 10; ++digit) {
        DigitBars& out = bars[static_cast<std::size_t>(digit)];
        const unsigned lit = DigitLooks::Segments(digit);
        for (std::size_t segment = 0; segment < DigitLooks::SegmentLayout().size(); ++segment) {
            if (!(lit & (1u << segment)))
                continue;
            const DigitLooks::SegmentPlace& place = DigitLooks::SegmentLayout()[segment];
            out.Centres[out.Count] = place.Centre;
            out.Rotations[out.Count] = place.AlongZ ? BarAlongZ : BarAlongX;
            ++out.Count;
        }
    }
    return bars;
}

const std::array<DigitBars, 10>& BarsOfDigits()
{
    static const std::array<DigitBars, 10> bars = MakeDigitBars();
    return bars;
}

} // namespace

// The digit's tilt about X turns a point (x, z) of its plane into (x, -sin(tilt) z, cos(tilt) z).
struct DrawHitEffectsSystem::Tilt {
    float MinusSine;
    float Cosine;
};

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
    _segments.Allocate(_effects->Numbers);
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
    _flashes.Begin(_effects->Flashes);
    for (const MuzzleFlashRecord& flash : _effects->FlashPool().Items()) {
        const float left = 1.0f - std::clamp(flash.AgeSeconds / HitEffects::FlashSeconds, 0.0f, 1.0f);
        if (_flashes.Room() < 2)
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
    _flashes.HandOver();
}

void DrawHitEffectsSystem::DrawSparks()
{
    _sparks.Begin(_effects->Sparks);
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
    _sparks.HandOver();
}

void DrawHitEffectsSystem::DrawNumbers()
{
    _segments.Begin(_effects->Numbers);
    const float radians = glm::radians(DigitTiltDegrees);
    const Tilt tilt {-std::sin(radians), std::cos(radians)};
    for (const DamageNumberRecord& number : _effects->NumberPool().Items())
        DrawNumber(number, tilt);
    _segments.HandOver();
}

// Every lit segment of every digit is one particle, written straight from the digit's bars.
void DrawHitEffectsSystem::DrawNumber(const DamageNumberRecord& number, const Tilt& tilt)
{
    int digits[7];
    int count = 0;
    for (int value = std::max(number.Value, 0); count < 7;) {
        digits[count++] = value % 10;
        value /= 10;
        if (value == 0)
            break;
    }
    // A number is drawn whole or not at all: a digit missing a segment would read as another.
    const std::array<DigitBars, 10>& bars = BarsOfDigits();
    std::size_t needed = 0;
    for (int i = 0; i < count; ++i)
        needed += bars[static_cast<std::size_t>(digits[i])].Count;
    if (_segments.Room() < needed)
        return;

    const float t = std::clamp(number.AgeSeconds / HitEffects::NumberSeconds, 0.0f, 1.0f);
    const float rise = NumberRise * (1.0f - (1.0f - t) * (1.0f - t));
    const float pop = number.AgeSeconds < PopSeconds ? 1.0f + 0.4f * (1.0f - number.AgeSeconds / PopSeconds) : 1.0f;
    const float alpha = t < 2.0f / 3.0f ? 1.0f : 1.0f - (t - 2.0f / 3.0f) * 3.0f;
    const float size = DigitSize * pop;
    const glm::u8vec4 color = Faded(NumberColor, alpha);
    const glm::vec3 scale(size);
    const float step = DigitLooks::CellWidth * size;
    const float first = (static_cast<float>(count) - 1.0f) * step * 0.5f;
    for (int i = 0; i < count; ++i) { // digits[count - 1] is the leftmost
        const glm::vec3 cell = number.Position + glm::vec3(-first + step * static_cast<float>(i), rise, 0.0f);
        const DigitBars& digit = bars[static_cast<std::size_t>(digits[count - 1 - i])];
        for (std::size_t bar = 0; bar < digit.Count; ++bar) {
            const glm::vec2 centre = digit.Centres[bar] * size;
            Engine::Particle& particle = _segments.Next();
            particle.Position = cell + glm::vec3(centre.x, tilt.MinusSine * centre.y, tilt.Cosine * centre.y);
            particle.RotationDegrees = digit.Rotations[bar];
            particle.Color = color;
            particle.Size = scale;
        }
    }
}

} // namespace Zelvorin::Vostremar
