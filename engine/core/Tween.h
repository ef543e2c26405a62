#pragma once
// Motion over time, the one way timed sequences animate:
//
//     co_await Tween(walkDuration, [&](float fraction) { transform().SetPosition(Lerp(from, to, fraction));
//     });
//
// `apply` is called at once and then after Update of every later frame with the fraction
// (now − start) ÷ duration on the game clock, clamped to [0, 1]; the clock's tolerance lets a
// 0.4 s tween stepped at 1/60 s reach exactly 1 on its 24th frame. The sequence goes on in the
// frame after the one that applied 1. `duration` is seconds, or a callable giving them, asked
// anew each frame (a step that haste shortens midway). `apply` may return bool: false ends the
// tween there, and the sequence goes on in that same frame (the thing it moved is gone).

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceScheduler.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace engine {

inline float TweenFraction(double start, double now, double duration) {
    if (duration <= 0) return 1;
    return Clamp01(static_cast<float>((now - start + kClockTolerance) / duration));
}

template <class Duration, class Apply> class TweenAwaiter {
public:
    TweenAwaiter(Duration duration, Apply apply) : duration_(std::move(duration)), apply_(std::move(apply)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle waiter) {
        SequenceState& state = waiter.promise().state;
        clock_ = &state.scheduler->Time();
        start_ = clock_->time;
        if (!Advance()) return state.stopped; // ended at once: go on, unless the sequence was stopped
        state.scheduler->BeginEachFrame(state, [this] { return Advance(); });
        return true;
    }
    void await_resume() const noexcept {}

private:
    double Seconds() {
        if constexpr (std::invocable<Duration&>)
            return static_cast<double>(duration_());
        else
            return static_cast<double>(duration_);
    }

    // One frame of the tween; false once it is over.
    bool Advance() {
        if (reachedEnd_) return false;
        const float fraction = TweenFraction(start_, clock_->time, Seconds());
        if constexpr (std::is_same_v<std::invoke_result_t<Apply&, float>, bool>) {
            if (!apply_(fraction)) return false;
        } else {
            apply_(fraction);
        }
        reachedEnd_ = fraction >= 1;
        return true;
    }

    Duration duration_;
    Apply apply_;
    const Clock* clock_ = nullptr;
    double start_ = 0;
    bool reachedEnd_ = false;
};

template <class Duration, class Apply>
requires(std::is_arithmetic_v<Duration> || std::invocable<Duration&>) &&
    std::invocable<Apply&, float> TweenAwaiter<Duration, Apply> Tween(Duration duration, Apply apply) {
    return {std::move(duration), std::move(apply)};
}

} // namespace engine
