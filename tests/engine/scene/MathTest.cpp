/*
 * Checks the rotation helpers in two ways: against known angles and directions within a tolerance,
 * and, for the two short cuts, against the general functions bit for bit. The bit checks first
 * walk hand-picked edge values and then a large seeded random sweep, so a failure can be repeated.
 * Quaternions are compared through their raw bits and printed with enough digits to rebuild the
 * failing input.
 */
#include "engine/scene/Math.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace Engine;

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Compares representations instead of values: with float ==, 0 and -0 would pass as equal and a
// NaN would differ even from itself.
std::array<std::uint32_t, 4> BitsOf(const glm::quat& q)
{
    return {std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z)};
}

std::string Show(const glm::quat& q)
{
    std::ostringstream text;
    // Nine significant digits are enough to give back the exact float.
    text.precision(9);
    text << "(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
    return text.str();
}

// A pure yaw of `degrees`, tipped by `tiltDegrees` about x: the rotations enemies carry, and
// some that are off the ground plane.
glm::quat Heading(float degrees, float tiltDegrees = 0.0f) { return Math::Euler(tiltDegrees, degrees, 0.0f); }

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, const char* trace)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << trace;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << trace;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << trace;
}

TEST(Math, EulerRoundTripsAndFollowsTheWorldConventions)
{
    ExpectVec(Math::Forward(Math::Euler(0, 90, 0)), {1, 0, 0}, "a yaw of 90 turns +Z to +X");
    ExpectVec(Math::Forward(Math::Euler(90, 0, 0)), {0, -1, 0}, "a pitch of 90 turns +Z down");
    // Each angle already lies in 0..360 and each pitch stays clear of straight up or down, where
    // yaw and roll can no longer be told apart; so the angles read back can equal those put in.
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {0, 270, 45}, {30, 180, 300}};
    for (const glm::vec3& angles : cases)
        ExpectVec(Math::EulerAngles(Math::Euler(angles)), angles, "round trip");
    ExpectVec(Math::EulerAngles(Math::Euler(-90, 0, 0)), {270, 0, 0}, "angles read back lie in 0..360");
}

TEST(Math, LookRotationAngleAndRotateTowards)
{
    const glm::quat east = Math::LookRotation({1, 0, 0});
    ExpectVec(Math::Forward(east), {1, 0, 0}, "look east");
    EXPECT_NEAR(Math::Angle(glm::quat(1, 0, 0, 0), east), 90.0f, 1e-3f);
    EXPECT_EQ(Math::Angle(east, east), 0.0f);
    const glm::quat partway = Math::RotateTowards(glm::quat(1, 0, 0, 0), east, 30.0f);
    EXPECT_NEAR(Math::Angle(glm::quat(1, 0, 0, 0), partway), 30.0f, 1e-2f);
    // A step larger than the 90 degrees between them must stop at the target and not swing past
    // it.
    const glm::quat arrived = Math::RotateTowards(glm::quat(1, 0, 0, 0), east, 500.0f);
    EXPECT_NEAR(Math::Angle(arrived, east), 0.0f, 1e-2f);
    ExpectVec(Math::Forward(Math::LookRotation({0, 0, 0})), {0, 0, 1}, "zero forward gives identity");
}

// The short cuts must give the bits of the general forms, or the game's runs would drift.
TEST(Math, FlatLookRotationIsLookRotationOnTheGroundToTheBit)
{
    // Covers signed zeros, very short vectors, and lengths whose squares leave the float range:
    // 1e20 squared is 1e40, above the largest float of about 3.4e38, and 7e-38 squared underflows
    // to 0.
    const glm::vec2 cases[] = {{0, 1},       {1, 0},        {0, -1},      {-1, 0},       {-0.0f, 1},   {0, -0.0f},
                               {-0.0f, -0.0f}, {3, -4},     {-2.5f, 0.5f}, {1e-7f, 0},   {0, 2e-6f},   {1e-6f, 1e-6f},
                               {1e20f, 1e20f}, {-1e30f, 5}, {Infinity, 1}, {NaN, 1},     {1, NaN},     {7e-38f, 1e-38f}};
    for (const glm::vec2& c : cases)
        EXPECT_EQ(BitsOf(Math::FlatLookRotation(c.x, c.y)), BitsOf(Math::LookRotation({c.x, 0.0f, c.y})))
            << "towards (" << c.x << ", 0, " << c.y << ")";
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-60.0f, 60.0f);
    // ASSERT ends the sweep at the first mismatch, which would otherwise be reported up to 200,000
    // times.
    for (int i = 0; i < 200'000; ++i) {
        const float x = spread(random), z = spread(random);
        ASSERT_EQ(BitsOf(Math::FlatLookRotation(x, z)), BitsOf(Math::LookRotation({x, 0.0f, z})))
            << "towards (" << x << ", 0, " << z << ")";
    }
}

TEST(Math, TurnStepTurnsAsRotateTowardsToTheBit)
{
    // Steps of the horde's turning speeds in a frame, the edges (none, backwards, half a turn
    // and just past it, more than any angle, not a number) and angles on both sides of each
    // step, where the short cut hands over to the general path.
    const float steps[] = {0.0f, -3.0f, 2.5f, 3.6666667f, 6.0f, 9.0f, 45.0f, 179.9f, 180.0f, 180.2f, 720.0f, Infinity, NaN};
    // Relative distances from the step: for a step of 6, -0.01 gives an angle of 5.94, which is
    // within reach, and 0.01 gives 6.06, which is not. -1 gives no turn at all and 1 gives twice
    // the step.
    const float offsets[] = {-1.0f, -0.01f, -1e-3f, -1e-5f, 0.0f, 1e-5f, 1e-3f, 0.01f, 1.0f};
    for (const float step : steps) {
        const Math::TurnStep turn(step);
        for (const float offset : offsets)
            for (const float from : {0.0f, 33.0f, -170.0f})
                for (const float tilt : {0.0f, 20.0f}) {
                    // An infinite or NaN step cannot be scaled into a usable angle, so those use
                    // angles around 90, from 0 to 180.
                    const float angle = std::isfinite(step) ? step * (1.0f + offset) : 90.0f * (1.0f + offset);
                    const glm::quat a = Heading(from), b = Heading(from + angle, tilt);
                    // b and -b are the same rotation, but their dot products with a have opposite
                    // signs, so both signs must take the same short way round as the general
                    // function.
                    for (const glm::quat& to : {b, -b})
                        EXPECT_EQ(BitsOf(turn.Turn(a, to)), BitsOf(Math::RotateTowards(a, to, step)))
                            << "step " << step << ", from " << Show(a) << " to " << Show(to);
                }
    }
    std::mt19937 random(11);
    // Headings differ by up to 12 degrees either way and steps run from 0 to 12, so about half of
    // the turns arrive and half stop short.
    std::uniform_real_distribution<float> yaw(-360.0f, 360.0f), near(-12.0f, 12.0f), speed(0.0f, 12.0f);
    for (int i = 0; i < 100'000; ++i) {
        const Math::TurnStep turn(speed(random));
        const float from = yaw(random);
        const glm::quat a = Heading(from), b = Heading(from + near(random));
        ASSERT_EQ(BitsOf(turn.Turn(a, b)), BitsOf(Math::RotateTowards(a, b, turn.MaxDegrees())))
            << "step " << turn.MaxDegrees() << ", from " << Show(a) << " to " << Show(b);
    }
    // A NaN input must also come out with the same bits as from the general path.
    const glm::quat broken {NaN, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(BitsOf(Math::TurnStep(6.0f).Turn(broken, Heading(10.0f))),
              BitsOf(Math::RotateTowards(broken, Heading(10.0f), 6.0f)));
}

} // namespace
