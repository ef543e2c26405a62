/*
 * Moves the object by a sequence that runs once a frame and measures every offset from the local
 * position stored in Awake, so Awake must come before the first shake.
 */
#include "game/ambient/Shaker.h"

#include "engine/core/World.h"

namespace game {

void Shaker::Awake() {
    Instance = this;
    restPosition_ = transform().LocalPosition();
}

void Shaker::Shake(float duration, float amount) {
    StopSequence(shake_);
    shake_ = StartSequence(Shaking(duration, amount));
}

engine::Sequence Shaker::Shaking(float duration, float amount) {
    const double start = Time().time;
    while (Time().time - start < duration) {
        // Adding to the rest position keeps offsets from piling up.
        transform().SetLocalPosition(restPosition_ + Dice().InsideUnitSphere() * amount);
        co_await engine::NextFrame();
    }
    transform().SetLocalPosition(restPosition_);
}

} // namespace game
