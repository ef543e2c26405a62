/*
 * Copies the main camera's view direction to the object after the frame's updates, using the
 * camera found at start.
 */
#include "game/ambient/Billboard.h"

#include "engine/core/World.h"

namespace game {

void Billboard::Start() {
    cam = world().FindWithTag("MainCamera");
}

void Billboard::LateUpdate() {
    if (cam) transform().SetRotation(engine::LookRotation(cam->transform().Forward()));
}

void BillboardHorizontal::LateUpdate() {
    // The base turn must come first, since the x angle cleared below is the one it sets.
    Billboard::LateUpdate();
    const engine::Vector3 angles = transform().EulerAngles();
    transform().SetEulerAngles({0, angles.y, angles.z});
}

} // namespace game
