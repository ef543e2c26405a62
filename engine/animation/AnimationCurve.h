#pragma once
// A value over time through keys joined by cubic Hermite segments (head bob, fades, recoil).
// Before the first key the curve holds the first value, after the last key the last value;
// an empty curve is 0 everywhere. Keys are kept sorted by time.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key (value per second)
    float outTangent = 0.0f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // Keys through the (time, value) points with every tangent smoothed (see SmoothTangents).
    static AnimationCurve Smooth(const std::vector<Vector2>& points);

    // Sets both tangents of one key to the slope between its neighbours; the first and last
    // keys get flat tangents, so a curve starts and ends at rest and never overshoots there.
    void SmoothTangents(std::size_t index);

    void AddKey(const CurveKey& key);
    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    // Time of the last key; 0 for an empty curve.
    float Duration() const;

private:
    std::vector<CurveKey> keys;
};

} // namespace engine
