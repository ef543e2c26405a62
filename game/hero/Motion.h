#pragma once
// The fraction of a timed motion: (now − start) ÷ duration on the game clock, clamped to
// [0, 1]. The clock's tolerance lets a motion of 0.4 s stepped at 1/60 s reach exactly 1 on
// its 24th frame despite rounding.

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace game {

inline float MotionFraction(double start, double now, double duration) {
    if (duration <= 0) return 1;
    return engine::Clamp01(static_cast<float>((now - start + engine::kClockTolerance) / duration));
}

} // namespace game
