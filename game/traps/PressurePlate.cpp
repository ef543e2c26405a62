/*
 * Answers a step on the plate: the hero's holds input, clicks and starts a sequence that tilts the
 * view one way and then the other, while an enemy's only clicks.
 */
#include "game/traps/PressurePlate.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/traps/TrapHurt.h"
#include "game/traps/ViewTilt.h"

namespace game {

namespace {
constexpr float kJoltDegrees = 2;
constexpr float kJoltSeconds = 0.2f;
} // namespace

void PressurePlate::Start() {
    Camera = world().FindWithTag("MainCamera");
}

void PressurePlate::TriggerEnter(engine::Collider&) {
    GameManager::HoldPlayerInput(*this, true);
    PlayTrapSound("PressurePlate");
    StartSequence(RotateCamera(kJoltSeconds));
}

void PressurePlate::TriggerEnemyEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Enemy")) PlayTrapSound("PressurePlate");
}

engine::Sequence PressurePlate::RotateCamera(float duration) {
    jolting_ = true;
    co_await TiltView(Camera, kJoltDegrees, duration);
    co_await TiltView(Camera, -kJoltDegrees, duration);
    // Input is released only after both tilts, which pairs this call with the hold taken in
    // TriggerEnter.
    GameManager::HoldPlayerInput(*this, false);
    jolting_ = false;
}

} // namespace game
