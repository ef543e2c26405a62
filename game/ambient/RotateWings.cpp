/*
 * Turns the object 45 degrees a second, whatever the frame rate.
 */
#include "game/ambient/RotateWings.h"

namespace game {

void RotateWings::Update() {
    transform().Rotate({0, kDegreesPerSecond * Time().Delta(), 0});
}

} // namespace game
