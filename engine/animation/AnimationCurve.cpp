#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {

bool EarlierKey(const CurveKey& a, const CurveKey& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keysInAnyOrder) : keys(std::move(keysInAnyOrder)) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Smooth(const std::vector<Vector2>& points) {
    std::vector<CurveKey> smoothKeys;
    smoothKeys.reserve(points.size());
    for (const Vector2& point : points)
        smoothKeys.push_back({point.x, point.y, 0.0f, 0.0f});
    AnimationCurve curve(std::move(smoothKeys));
    for (std::size_t i = 0; i < curve.keys.size(); ++i)
        curve.SmoothTangents(i);
    return curve;
}

void AnimationCurve::SmoothTangents(std::size_t index) {
    if (index >= keys.size()) return;
    float slope = 0.0f;
    if (index > 0 && index + 1 < keys.size()) {
        const CurveKey& before = keys[index - 1];
        const CurveKey& after = keys[index + 1];
        const float span = after.time - before.time;
        const float value = keys[index].value;
        // A key that is a peak or a dip keeps a flat tangent, so the curve never passes its height
        // there (a head bob rises exactly to its height, no more).
        const bool turning = (value - before.value) * (after.value - value) <= 0.0f;
        if (span > 0.0f && !turning) slope = (after.value - before.value) / span;
    }
    keys[index].inTangent = slope;
    keys[index].outTangent = slope;
}

void AnimationCurve::AddKey(const CurveKey& key) {
    // After any keys of the same time, so adding in order keeps that order.
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (!(time > keys.front().time)) // also catches NaN
        return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The first key later than `time`; its predecessor is at or before it, so the span is > 0.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& left = *(next - 1);
    const CurveKey& right = *next;
    const float span = right.time - left.time;
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * span * left.outTangent + h01 * right.value + h11 * span * right.inTangent;
}

float AnimationCurve::Duration() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

} // namespace engine
