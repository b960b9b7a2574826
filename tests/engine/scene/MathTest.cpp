#include "engine/scene/Math.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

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
    const glm::quat arrived = Math::RotateTowards(glm::quat(1, 0, 0, 0), east, 500.0f);
    EXPECT_NEAR(Math::Angle(arrived, east), 0.0f, 1e-2f);
    ExpectVec(Math::Forward(Math::LookRotation({0, 0, 0})), {0, 0, 1}, "zero forward gives identity");
}

} // namespace
