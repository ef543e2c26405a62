/*
 * Scrolls the compass texture to the hero's heading, after making sure at start-up that the
 * texture exists.
 */
#include "game/hero/CardinalPoints.h"

#include "engine/core/World.h"
#include "game/hero/CompassStrip.h"

namespace game {

void CardinalPoints::Awake() {
    if (Instance && Instance.Get() != this) {
        world().DestroyImmediate(&gameObject());
        return;
    }
    Instance = this;
    if (compass) MakeCompassStrip(world(), compass->texture);
}

void CardinalPoints::NewDirection(const engine::Transform& player) {
    if (!compass) return;
    // A heading of 90 gives an offset of 0.25, which brings the point at 0.75 of the strip, east,
    // to the middle.
    compass->uvRect = {player.LocalEulerAngles().y / 360.0f, 0, 1, 1};
}

} // namespace game
