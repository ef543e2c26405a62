/*
 * Checks the random generator and the Perlin noise: equal seeds give equal results, draws keep to
 * their bounds, and points spread evenly. The statistical tests take many draws from fixed seeds,
 * so their outcome repeats from run to run. Integer ranges leave out the upper bound, while float
 * ranges may reach it.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    // Mixing three kinds of draw means both generators must stay in step through each of them, not
    // merely agree on the first number.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.Value(), b.Value());
        EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
    }
    a.Reseed(99);
    b.Reseed(99);
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

TEST(Random, IntRangeHitsEveryValueButNeverTheUpperBound) {
    const std::pair<int, int> ranges[] = {{0, 3}, {-2, 2}, {5, 6}, {0, 10}};
    Random random(7);
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << min << ", " << max << ")");
        std::set<int> seen;
        // The widest range has ten values, so each is expected about 200 times and a missing one
        // points to a fault, not to bad luck.
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(min, max);
            ASSERT_GE(value, min);
            ASSERT_LT(value, max);
            seen.insert(value);
        }
        // For [-2, 2) the values are -2, -1, 0 and 1, which is 2 - (-2) = 4.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
    }
}

TEST(Random, EmptyOrReversedRangesGiveTheMinimum) {
    Random random(7);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(2.5f, 1.0f), 2.5f);
}

TEST(Random, WidestIntRangeDoesNotOverflow) {
    Random random(7);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, too large for an int. Seeing both signs shows that the draws
        // are not stuck in one half.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatsStayInsideTheirInclusiveBounds) {
    Random random(11);
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // About 0.5% of the draws, some 50 of 10000, should fall below -0.99, and as many above 0.99.
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
}

// Uniform over the area (volume): the inner half radius holds a quarter (an eighth) of the points.
TEST(Random, DiscAndBallPointsAreInsideAndUniform) {
    Random random(3);
    constexpr int draws = 20000;
    int innerDisc = 0;
    int innerBall = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < draws; ++i) {
        const glm::vec2 disc = random.InsideUnitCircle();
        const glm::vec3 ball = random.InsideUnitSphere();
        ASSERT_LE(glm::length(disc), 1.0f);
        ASSERT_LE(glm::length(ball), 1.0f);
        innerDisc += glm::length(disc) < 0.5f;
        innerBall += glm::length(ball) < 0.5f;
        sum += ball;
    }
    // The standard error for 20000 draws is about 0.003, so the tolerance is roughly five times
    // that.
    EXPECT_NEAR(static_cast<double>(innerDisc) / draws, 0.25, 0.015);
    EXPECT_NEAR(static_cast<double>(innerBall) / draws, 0.125, 0.015);
    // The mean stays near the centre only if no direction is favoured.
    EXPECT_LT(glm::length(sum / static_cast<float>(draws)), 0.02f);
}

TEST(PerlinNoise, StaysInRangeIsSmoothAndHalfOnTheLattice) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (float x = -40.0f; x < 40.0f; x += 0.173f) {
        for (float y = -40.0f; y < 40.0f; y += 0.311f) {
            const float noise = PerlinNoise(x, y);
            ASSERT_GE(noise, 0.0f);
            ASSERT_LE(noise, 1.0f);
            // Continuous: a tiny step moves the value only a little (the slope is bounded).
            ASSERT_NEAR(PerlinNoise(x + 0.001f, y), noise, 0.01f);
            ASSERT_NEAR(PerlinNoise(x, y + 0.001f), noise, 0.01f);
            lowest = std::min(lowest, noise);
            highest = std::max(highest, noise);
        }
    }
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    // Whole coordinates give exactly one half, also when negative, at 256 and in the millions.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {3.0f, -7.0f}, {-255.0f, 256.0f}, {1e6f, 2e6f}})
        EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
    // Asks only for a repeatable number; a NaN would fail, since it does not equal itself.
    EXPECT_FLOAT_EQ(PerlinNoise(1e30f, 1.5f), PerlinNoise(1e30f, 1.5f));
}

} // namespace
} // namespace engine
