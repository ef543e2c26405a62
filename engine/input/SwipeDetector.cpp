/*
 * Measures a touch from its start to its end and reports it as a swipe if it was long and quick
 * enough.
 */
#include "engine/input/SwipeDetector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

SwipeDirection SwipeDetector::DirectionOf(Vector2 delta) {
    if (delta.x == 0 && delta.y == 0) return SwipeDirection::None;
    constexpr SwipeDirection kBySector[8] = {
        SwipeDirection::Right, SwipeDirection::UpRight,  SwipeDirection::Up,   SwipeDirection::UpLeft,
        SwipeDirection::Left,  SwipeDirection::DownLeft, SwipeDirection::Down, SwipeDirection::DownRight};
    // atan2 gives -180 to 180 degrees, so the rounded sector runs from -4 to 4 and is wrapped into
    // 0 to 7: a delta of (10, -10) gives -45, sector -1, index 7, DownRight.
    const double degrees = std::atan2(delta.y, delta.x) * 180.0 / std::numbers::pi;
    const int sector = static_cast<int>(std::lround(degrees / 45.0));
    return kBySector[((sector % 8) + 8) % 8];
}

void SwipeDetector::TouchBegan(Vector2 position, double now) {
    tracking_ = true;
    start_ = position;
    startTime_ = now;
}

void SwipeDetector::TouchEnded(Vector2 position, double now) {
    if (!tracking_) return;
    tracking_ = false;
    const Vector2 delta = position - start_;
    const double duration = now - startTime_;
    if (glm::length(delta) < thresholds.minDistance || duration > thresholds.maxTime) return;
    lastSwipe_ = DirectionOf(delta);
    // With no time elapsed there is nothing to divide by, so the plain delta is sent.
    const Vector2 velocity = duration > 0 ? delta / static_cast<float>(duration) : delta;
    swipeDetected.Emit(lastSwipe_, velocity);
}

} // namespace engine
