/*
 * Checks the pure formulas that turn times, visuals and positions into angles, colours, sizes and
 * alphas for drawing. Inputs are passed in directly, so no scene or renderer is needed. Colours
 * are mostly compared after Engine::ToColor32, and therefore depend on its rounding, which the
 * last test pins down by itself. Many cases sit on an edge: a pause, a zero duration, a finished
 * flight or a distance of exactly forty.
 */
#include "engine/render/RenderTypes.h"
#include "engine/scene/Math.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/DrawFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Zelvorin::Vostremar;
namespace F = DrawFormulas;

// Every component must differ by less than 1e-6. N is deduced, so the same helper serves the
// colour and size vectors.
template <int N>
bool Near(const glm::vec<N, float>& a, const glm::vec<N, float>& b)
{
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec<N, float>(1e-6f)));
}

TEST(DrawFormulas, SpinAnglesOfCoinsAndMedKits)
{
    struct Case {
        const char* Name;
        float Angle;
        float Expected;
    };
    // Coins turn once a second, with their phase added to the time: 20 + 10.25 = 30.25, and the
    // quarter turn left over is 90 degrees. A pause drops the time and keeps the phase. Med-kits
    // turn half as fast and have no phase: 3 seconds make 540 degrees, which wraps to 180.
    const Case cases[] = {
        {"coin made at 10.25, drawn at 20", F::SpinAngle(20.0f, false, 10.25f), 90.0f},
        {"the same coin under pause", F::SpinAngle(20.0f, true, 10.25f), 90.0f},
        {"coin at its own phase only under pause", F::SpinAngle(123.4f, true, 0.5f), 180.0f},
        {"coin a quarter second after it appeared at 0", F::SpinAngle(0.25f, false, 0.0f), 90.0f},
        {"med-kit at 3", F::MedKitAngle(3.0f, false), 180.0f},
        {"med-kit at 3 under pause", F::MedKitAngle(3.0f, true), 0.0f},
        {"med-kit at 0.5", F::MedKitAngle(0.5f, false), 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(c.Angle, c.Expected, 0.05f);
        EXPECT_GE(c.Angle, 0.0f);
        EXPECT_LT(c.Angle, 360.0f);
    }
    // A large time must be reduced to its fraction without losing the phase: an eighth of a turn
    // is 45 degrees.
    EXPECT_NEAR(F::SpinAngle(3600.0f, false, 0.125f), 45.0f, 0.1f) << "an hour in, the angle is still exact to a tenth";
}

TEST(DrawFormulas, GemsAreGreenAtAQuarterSecondAndYellowInTheSecondHalf)
{
    const glm::u8vec4 green = Engine::ToColor32(F::GemColor(0.25f));
    EXPECT_EQ(green, glm::u8vec4(0, 255, 0, 255));
    // The blend follows sin(2 * pi * t), which is zero or negative from 0.5 to 1, so the colour
    // rests on yellow for that half.
    for (const float t : {0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Engine::ToColor32(F::GemColor(t)), glm::u8vec4(255, 235, 4, 255));
    }
    // A twelfth of a second is 30 degrees, halfway between yellow (255, 235, 4) and green (0, 255,
    // 0): 127.5, 245 and 2, with the tie going to 128.
    const glm::u8vec4 between = Engine::ToColor32(F::GemColor(1.0f / 12.0f)); // sin = 0.5
    EXPECT_EQ(between, glm::u8vec4(128, 245, 2, 255));
}

TEST(DrawFormulas, ProjectilesBlendOverTheirFlightAndHoldTheirEndValues)
{
    ProjectileVisual visual;
    visual.StartColor = {1.0f, 0.0f, 0.2f, 1.0f};
    visual.EndColor = {0.0f, 1.0f, 0.6f, 0.0f};
    visual.StartSize = {1.0f, 0.2f, 1.0f};
    visual.EndSize = {3.0f, 0.6f, 1.0f};

    // A quarter second of a half-second flight is 0.5, so each value is the mean of its two ends,
    // for example 0.2 and 0.6 giving 0.4.
    const float half = F::FlightProgress(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(half, 0.5f);
    EXPECT_TRUE(Near(F::ProjectileColor(visual, half), glm::vec4(0.5f, 0.5f, 0.4f, 0.5f)));
    EXPECT_TRUE(Near(F::ProjectileSize(visual, half), glm::vec3(2.0f, 0.4f, 1.0f)));

    // 0.9 of 0.5 seconds would be 1.8; the blend must stop at the end instead of running past it,
    // and the comparison is exact.
    const float past = F::FlightProgress(0.9f, 0.5f);
    EXPECT_EQ(F::ProjectileColor(visual, past), visual.EndColor);
    EXPECT_EQ(F::ProjectileSize(visual, past), visual.EndSize);
    EXPECT_EQ(F::FlightProgress(0.0f, 0.0f), 1.0f) << "a flight of no duration is over, not a division by zero";
    EXPECT_EQ(F::FlightProgress(-1.0f, 2.0f), 0.0f);
}

// The bolt's length is its x size; drawn flat, its x axis must run along the flight.
TEST(DrawFormulas, ProjectileParticlesLieFlatAlongTheirHeading)
{
    for (const float heading : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f, 315.0f}) {
        SCOPED_TRACE(heading);
        const glm::quat rotation = Engine::Math::Yaw(heading);
        const glm::vec3 r = F::ProjectileRotation(rotation);
        EXPECT_FLOAT_EQ(r.x, 90.0f);
        const glm::quat drawn = Engine::Math::Euler(r);
        const glm::vec3 length = drawn * glm::vec3(1, 0, 0);
        const glm::vec3 forward = Engine::Math::Forward(rotation);
        // The sign is dropped because a bolt lying along its flight looks right whichever end its
        // x axis points to.
        EXPECT_NEAR(std::abs(glm::dot(length, forward)), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs((drawn * glm::vec3(0, 0, 1)).y), 1.0f, 1e-4f) << "flat on the ground";
    }
}

TEST(DrawFormulas, ShadowAlphaAndFade)
{
    // 191 and 84 out of 255 are alphas of about 0.75 and 0.33.
    EXPECT_EQ(Engine::ToColor32({0, 0, 0, F::ShadowBaseAlpha(true)}).a, 191);
    EXPECT_EQ(Engine::ToColor32({0, 0, 0, F::ShadowBaseAlpha(false)}).a, 84);
    const float a0 = F::ShadowBaseAlpha(true);
    EXPECT_FLOAT_EQ(F::DyingShadowAlpha(a0, 0.0f, 4.0f), a0);
    // The shadow fades over the first third of the death: after 1 of 4 seconds the remainder is 1
    // - 3 * 1/4 = 0.25, and from 4/3 seconds on it is zero without going negative.
    EXPECT_FLOAT_EQ(F::DyingShadowAlpha(a0, 1.0f, 4.0f), a0 * 0.25f);
    EXPECT_EQ(F::DyingShadowAlpha(a0, 4.0f / 3.0f, 4.0f), 0.0f);
    EXPECT_EQ(F::DyingShadowAlpha(a0, 3.9f, 4.0f), 0.0f);
    EXPECT_EQ(F::DyingShadowAlpha(a0, 0.0f, 0.0f), 0.0f) << "a death of no duration has already faded";
}

TEST(DrawFormulas, NearPlayerCutIsStrictAtFortyUnits)
{
    const std::optional<glm::vec3> player = glm::vec3(5.0f, 0.0f, -3.0f);
    struct Case {
        glm::vec3 Offset;
        bool Near;
    };
    // The distance is measured in all three axes, height included, and exactly 40 is already too
    // far. On the diagonal, (30, 30) is about 42.4 away and (28, 28) about 39.6.
    const Case cases[] = {
        {{40.0f, 0, 0}, false}, {{0, 0, -40.0f}, false}, {{0, 40.0f, 0}, false}, {{39.9f, 0, 0}, true},
        {{0, 0, 0}, true},      {{30.0f, 0, 30.0f}, false}, {{28.0f, 0, 28.0f}, true}, {{40.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset.x << "," << c.Offset.y << "," << c.Offset.z);
        EXPECT_EQ(F::IsNearPlayer(player, *player + c.Offset), c.Near);
    }
    EXPECT_TRUE(F::IsNearPlayer(std::nullopt, glm::vec3(1e6f))) << "with no player every caster is near";
}

// Channels are clamped, scaled by 255 and rounded half to even.
TEST(DrawFormulas, EightBitColoursRoundHalfToEven)
{
    // Out-of-range channels are clamped first, and 0.5 * 255 = 127.5 goes to the even 128. A NaN
    // channel becomes 0.
    EXPECT_EQ(Engine::ToColor32({-0.5f, 1.5f, 0.5f, 1.0f}), glm::u8vec4(0, 255, 128, 255));
    EXPECT_EQ(Engine::ToColor32({NAN, 0.0f, 1.0f, 0.0f}), glm::u8vec4(0, 0, 255, 0));
    int ties = 0;
    for (int k = 0; k < 255; ++k) {
        const float channel = (static_cast<float>(k) + 0.5f) / 255.0f;
        // Not every k + 0.5 survives the division and multiplication in floats. Those that miss
        // the exact half would simply round to the nearer side and are skipped.
        if (channel * 255.0f != static_cast<float>(k) + 0.5f)
            continue;
        ++ties;
        SCOPED_TRACE(k);
        // Of the two neighbours the even one wins: 2.5 goes to 2, while 3.5 goes to 4.
        const int even = k % 2 == 0 ? k : k + 1;
        EXPECT_EQ(Engine::ToColor32({channel, 0, 0, 0}).r, even);
    }
    EXPECT_GT(ties, 10) << "enough exact ties to see the rounding";
}

} // namespace
