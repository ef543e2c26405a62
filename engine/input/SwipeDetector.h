#pragma once
// Turns one touch, from going down to coming up, into a swipe in one of eight directions when it
// travelled at least `minDistance` pixels within `maxTime` seconds (real time). The direction is
// the nearest of the eight by angle (45° sectors centred on each). A swipe is told at once through
// `swipeDetected` and can be polled for the rest of that frame.

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/data/FieldTable.h"

namespace engine {

enum class SwipeDirection { None, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

struct SwipeThresholds {
    float minDistance = 50; // pixels
    float maxTime = 1;      // seconds
    static void DeclareFields(FieldTable<SwipeThresholds>& table) {
        table.Field("minDistance", &SwipeThresholds::minDistance).Field("maxTime", &SwipeThresholds::maxTime);
    }
};

class SwipeDetector {
public:
    SwipeThresholds thresholds;
    // Each swipe with its direction and velocity (pixels per second).
    Signal<SwipeDirection, Vector2> swipeDetected;

    // The direction of a movement by (dx, dy) pixels, y upward; None for no movement.
    static SwipeDirection DirectionOf(Vector2 delta);

    // The swipe reported in this frame, or None.
    SwipeDirection LastSwipe() const { return lastSwipe_; }
    bool SwipeUp() const { return lastSwipe_ == SwipeDirection::Up; }
    bool SwipeDown() const { return lastSwipe_ == SwipeDirection::Down; }
    bool SwipeLeft() const { return lastSwipe_ == SwipeDirection::Left; }
    bool SwipeRight() const { return lastSwipe_ == SwipeDirection::Right; }
    bool SwipeUpLeft() const { return lastSwipe_ == SwipeDirection::UpLeft; }
    bool SwipeUpRight() const { return lastSwipe_ == SwipeDirection::UpRight; }
    bool SwipeDownLeft() const { return lastSwipe_ == SwipeDirection::DownLeft; }
    bool SwipeDownRight() const { return lastSwipe_ == SwipeDirection::DownRight; }

    // Fed by Input as it applies the frame's touch events.
    void BeginFrame() { lastSwipe_ = SwipeDirection::None; }
    void TouchBegan(Vector2 position, double now);
    void TouchEnded(Vector2 position, double now);

private:
    SwipeDirection lastSwipe_ = SwipeDirection::None;
    bool tracking_ = false;
    Vector2 start_{0, 0};
    double startTime_ = 0;
};

} // namespace engine
