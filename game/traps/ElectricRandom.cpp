/*
 * Counts down a random phase each frame and, when it runs out, switches the barrier and draws the
 * next phase.
 */
#include "game/traps/ElectricRandom.h"

#include "engine/core/World.h"

namespace game {

namespace {
constexpr float kShortestPhase = 0.5f;
constexpr float kLongestPhase = 2.5f;
} // namespace

void ElectricRandom::Start() {
    DrawPhase();
}

void ElectricRandom::Update() {
    timeleft -= Time().Delta();
    if (timeleft > 0) return;
    if (Electric) Electric->SetActive(x);
    x = !x;
    // Time overshot is dropped: a phase ending at -0.01 is replaced by a full new one.
    DrawPhase();
}

void ElectricRandom::DrawPhase() {
    timeleft = updateInterval = Dice().Range(kShortestPhase, kLongestPhase);
}

} // namespace game
