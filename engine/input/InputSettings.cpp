/*
 * Copies a component's settings into the world's shared Input as it wakes, so a later one
 * overrides an earlier one.
 */
#include "engine/input/InputSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void InputSettings::Awake() {
    Input& input = world().System<Input>();
    input.mouseSensitivity = mouseSensitivity;
    // Sensitivity is already set by now, so a maxTime of 0 rejects only the thresholds.
    if (swipe.minDistance < 0 || swipe.maxTime <= 0) {
        Log::Errorf("\"{}\" InputSettings.swipe: expected minDistance >= 0 and maxTime > 0, got {} and {}; "
                    "the thresholds stay as they were",
                    gameObject().Path(), swipe.minDistance, swipe.maxTime);
        return;
    }
    input.Swipes().thresholds = swipe;
}

} // namespace engine
