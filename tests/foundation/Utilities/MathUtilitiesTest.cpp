/*
 * Calls small helpers for distances, shuffling, angles, bool conversion and camera rectangles
 * directly with literal inputs and compares what they return. The tests share no state, so their
 * order does not matter. Shuffles whose outcome has to repeat get an explicitly seeded generator,
 * while the unseeded ones are checked only for facts that hold in any order.
 */
#include "engine/scene/Random.h"
#include "foundation/Utilities/ArrayEx.h"
#include "foundation/Utilities/BoolEx.h"
#include "foundation/Utilities/CameraEx.h"
#include "foundation/Utilities/FastDistance.h"
#include "foundation/Utilities/VectorUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using namespace Zelvorin;

TEST(FastDistance, StrictSquaredTestAndAxisRejection)
{
    struct Case {
        glm::vec3 A, B;
        float MinDistance;
        bool Close;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 2.0f, false},     // exactly minDistance along one axis
        {{0, 0, 0}, {1.99f, 0, 0}, 2.0f, true},
        {{0, 0, 0}, {1.5f, 0, 1.5f}, 2.0f, false}, // each axis inside, the diagonal outside
        {{0, 0, 0}, {0, 0, 2.01f}, 2.0f, false},
        {{1, 1, 1}, {1, 1, 1}, 0.0f, false},     // nothing is closer than zero
        {{-3, 0, 5}, {-3.5f, 0.5f, 5}, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b = (" << c.B.x << ", " << c.B.y << ", " << c.B.z << ")");
        EXPECT_EQ(FastDistance::Check(c.A, c.B, c.MinDistance), c.Close);
        // The vec2 overload must agree with the vec3 one once y is flattened to 0. c.Close is not
        // reused because dropping y can change the distance: in the last case it falls from about
        // 0.71 to 0.5.
        EXPECT_EQ(FastDistance::Check(glm::vec2(c.A.x, c.A.z), glm::vec2(c.B.x, c.B.z), c.MinDistance),
                  FastDistance::Check(glm::vec3(c.A.x, 0, c.A.z), glm::vec3(c.B.x, 0, c.B.z), c.MinDistance));
    }
}

TEST(ArrayEx, ShuffleKeepsTheElementsAndTinyArraysUnchanged)
{
    std::vector<int> empty;
    EXPECT_TRUE(ArrayEx::Shuffle(empty).empty());
    std::vector<int> one {7};
    EXPECT_EQ(ArrayEx::Shuffle(one), std::vector<int> {7});

    std::vector<int> items {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& result = ArrayEx::Shuffle(items);
    EXPECT_EQ(&result, &items) << "the same array comes back";
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ArrayEx, ShuffleReachesEveryOrderOfThreeEvenly)
{
    Engine::Random random(42);
    std::map<std::array<int, 3>, int> seen;
    constexpr int Rounds = 6000;
    for (int i = 0; i < Rounds; ++i) {
        // A fresh array each round makes the tally measure a single shuffle, not a chain of them.
        // The span writes through to items, so the shuffled order becomes the map key.
        std::array<int, 3> items {0, 1, 2};
        ArrayEx::Shuffle(std::span<int>(items), random);
        ++seen[items];
    }
    // An order that never came up has no map entry, so the loop below could not notice it. Each of
    // the 3! = 6 orders is expected 1000 times, give or take 150.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, Rounds / 6, Rounds / 6 * 0.15) << "a biased shuffle favours some orders";
}

TEST(ArrayEx, ShuffleRepeatsWithTheSameSeed)
{
    Engine::Random first(9), second(9);
    std::vector<int> a {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, b = a;
    EXPECT_EQ(ArrayEx::Shuffle(a, first), ArrayEx::Shuffle(b, second));
}

TEST(VectorUtils, AnglesToDirections)
{
    const glm::vec2 right = VectorUtils::DegreeToVector2(0.0f);
    const glm::vec2 up = VectorUtils::DegreeToVector2(90.0f);
    const glm::vec2 diagonal = VectorUtils::RadianToVector2(3.14159265f / 4.0f);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f);
}

TEST(BoolEx, Conversions)
{
    EXPECT_EQ(BoolEx::ToInt(true), 1);
    EXPECT_EQ(BoolEx::ToInt(false), 0);
    EXPECT_EQ(BoolEx::ToSign(true), 1);
    EXPECT_EQ(BoolEx::ToSign(false), -1);
    EXPECT_TRUE(IntEx::ToBool(-3));
    EXPECT_FALSE(IntEx::ToBool(0));
}

TEST(CameraEx, RectFollowsOrthographicSizeAndAspect)
{
    // The aspect is 1600 / 800 = 2, so a half-height of 5 gives a half-width of 10: x spans 10 -
    // 10 to 10 + 10, y spans 4 - 5 to 4 + 5.
    const WorldRect rect = CameraEx::GetRect({10.0f, 4.0f, -7.0f}, 5.0f, {1600.0f, 800.0f});
    EXPECT_FLOAT_EQ(rect.Min.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.Max.x, 20.0f);
    EXPECT_FLOAT_EQ(rect.Min.y, -1.0f);
    EXPECT_FLOAT_EQ(rect.Max.y, 9.0f);
    const WorldRect flat = CameraEx::GetRect({0, 0, 0}, 5.0f, {100.0f, 0.0f});
    EXPECT_FLOAT_EQ(flat.Max.x - flat.Min.x, 0.0f) << "a zero-height screen gives no NaN";
}

} // namespace
