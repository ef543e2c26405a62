/*
 * Spins an object steadily about the up axis.
 */
#include "game/ambient/RotateDome.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void RotateDome::Update() {
    // spinSpeed is in degrees per second: 90 over a 0.02 second frame turns 1.8 degrees.
    const engine::Quaternion turn = glm::angleAxis(glm::radians(spinSpeed * Time().Delta()), engine::kUp);
    transform().SetRotation(turn * transform().Rotation());
}

} // namespace game
