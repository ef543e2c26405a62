#pragma once
// The world's clocks. Game time runs at `timeScale` (0 stops it, and with it every scaled wait
// and the fixed steps), up to `maximumDeltaTime` a frame, and stands still while a part holds it
// (a pause menu); real time always runs. Kept in double
// so long sessions stay exact; the float accessors are what game code reads.

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;              // scaled game time, seconds since the world began
    double deltaTime = 0;         // scaled length of this frame
    double unpausedDeltaTime = 0; // what deltaTime would be had no part held the clock this frame
    double realTime = 0;          // unscaled seconds since the world began
    double realDeltaTime = 0;     // unscaled length of this frame
    double fixedTime = 0;         // game time of the latest fixed step
    double fixedDeltaTime = 0.02; // length of one fixed step
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0; // a frame counts as this much real and game time at most
    std::uint64_t frameCount = 0;        // frames begun so far; the first frame is 1

    float Now() const { return static_cast<float>(time); }
    float Delta() const { return static_cast<float>(deltaTime); }
    float UnpausedDelta() const { return static_cast<float>(unpausedDeltaTime); }
    float RealNow() const { return static_cast<float>(realTime); }
    float RealDelta() const { return static_cast<float>(realDeltaTime); }
    float FixedDelta() const { return static_cast<float>(fixedDeltaTime); }
    float Scale() const { return static_cast<float>(timeScale); }
};

// Waits end when the clock reaches their end within this much, so that a 1 s wait stepped at
// 1/60 s ends on the 60th frame despite rounding in the sum.
inline constexpr double kClockTolerance = 1e-7;

} // namespace engine
