#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurve, SmoothHeadBobHitsItsKeysAndIsSymmetric) {
    const AnimationCurve bob = AnimationCurve::Smooth({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(bob.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(bob.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(bob.Evaluate(1.0f), 0.0f);
    float previous = 0.0f;
    for (float t = 0.05f; t < 0.5f; t += 0.05f) {
        SCOPED_TRACE(t);
        const float value = bob.Evaluate(t);
        EXPECT_GT(value, previous); // rises without overshoot...
        EXPECT_LT(value, 1.0f);
        EXPECT_NEAR(bob.Evaluate(1.0f - t), value, 1e-6f); // ...and falls the same way
        previous = value;
    }
    EXPECT_NEAR(bob.Evaluate(0.25f), 0.5f, 1e-6f); // flat ends and top: a smoothstep each way
}

// The hero's head bob: up to its height early in the step, half way down, then rest.
TEST(AnimationCurve, AnUnevenBobPeaksExactlyAtItsHighestKey) {
    const float height = 0.1f;
    const AnimationCurve bob =
        AnimationCurve::Smooth({{0, 0}, {0.2f, height}, {0.7f, height * 0.5f}, {1, 0}});
    float highest = 0;
    for (int step = 0; step <= 1000; ++step)
        highest = std::max(highest, bob.Evaluate(static_cast<float>(step) / 1000));
    EXPECT_FLOAT_EQ(highest, height);
    EXPECT_LT(bob.Keys()[2].inTangent, 0.0f); // the key on the way down keeps its slope
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
    const AnimationCurve curve({{0.0f, 2.0f, 0.0f, 3.0f}, {1.0f, 5.0f, 3.0f, 0.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(NAN), 2.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{2.0f, 7.0f}}).Evaluate(0.3f), 7.0f);
}

// Tangents are slopes per second, so over a two-second segment slope 1 must draw a straight line.
TEST(AnimationCurve, TangentsAreScaledByTheSegmentLength) {
    const AnimationCurve line({{3.0f, 3.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); // given out of order
    EXPECT_EQ(line.Keys().front().time, 1.0f);
    for (float t = 1.0f; t <= 3.0f; t += 0.25f)
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;

    // Out-tangent of the left key, in-tangent of the right key.
    const AnimationCurve kick({{0.0f, 0.0f, 99.0f, 2.0f}, {1.0f, 0.0f, -2.0f, 99.0f}});
    EXPECT_NEAR(kick.Evaluate(0.5f), 0.5f, 1e-6f); // h10 * 2 - h11 * 2 at s = 0.5
}

TEST(AnimationCurve, SmoothTangentIsTheSlopeBetweenNeighboursWithFlatEnds) {
    const AnimationCurve ramp = AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 1.0f}, {3.0f, 5.0f}});
    ASSERT_EQ(ramp.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(ramp.Keys()[1].inTangent, 5.0f / 3.0f);
    EXPECT_FLOAT_EQ(ramp.Keys()[1].outTangent, 5.0f / 3.0f);
    EXPECT_EQ(ramp.Keys()[0].outTangent, 0.0f);
    EXPECT_EQ(ramp.Keys()[2].inTangent, 0.0f);
    EXPECT_EQ(ramp.Duration(), 3.0f);
}

TEST(AnimationCurve, KeysAtTheSameTimeMakeAJump) {
    AnimationCurve step;
    step.AddKey({0.0f, 0.0f});
    step.AddKey({1.0f, 0.0f});
    step.AddKey({1.0f, 5.0f});
    step.AddKey({2.0f, 5.0f});
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.Evaluate(1.5f), 5.0f);
    AnimationCurve stacked({{1.0f, 0.0f}, {1.0f, 2.0f}, {1.0f, 5.0f}});
    stacked.SmoothTangents(1); // neighbours at the same time: no division by zero
    EXPECT_EQ(stacked.Keys()[1].outTangent, 0.0f);
}

} // namespace
} // namespace engine
