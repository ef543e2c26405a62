/*
 * Rocks an object by adding a small turn on each fixed step, its size and sign set by phase and
 * timer.
 */
#include "game/ambient/Pendulum.h"

namespace game {

namespace {
constexpr float kPhaseSeconds = 1;
constexpr int kPhases = 4;
} // namespace

void Pendulum::FixedUpdate() {
    timer += Time().FixedDelta();
    if (timer > kPhaseSeconds) {
        timer = 0;
        phase = (phase + 1) % kPhases;
    }
    float angle = 0;
    // The turn fades from speed to 0, grows to -speed, fades back to 0 and grows to speed again,
    // so it changes smoothly between phases. At speed 1 and timer 0.25, phase 0 turns by 0.75.
    switch (phase) {
    case 0:
        angle = speed * (1 - timer);
        break;
    case 1:
        angle = -speed * timer;
        break;
    case 2:
        angle = -speed * (1 - timer);
        break;
    default:
        angle = speed * timer;
        break;
    }
    transform().Rotate({0, 0, angle});
}

} // namespace game
