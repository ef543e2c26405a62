#include "game/ambient/Billboard.h"

#include "engine/core/World.h"

namespace game {

void Billboard::Start() {
    cam = world().FindWithTag("MainCamera");
}

void Billboard::LateUpdate() {
    if (!cam) return;
    // One far beyond any view is turned once it comes near, in the same frame it could be seen.
    const engine::Transform& eye = cam->transform();
    const engine::Vector3 apart = transform().Position() - eye.Position();
    if (glm::dot(apart, apart) > kTurnsWithin * kTurnsWithin) return;
    transform().SetRotation(engine::LookRotation(eye.Forward()));
}

void BillboardHorizontal::LateUpdate() {
    if (!cam) return;
    const engine::Vector3 apart = transform().Position() - cam->transform().Position();
    if (glm::dot(apart, apart) > kTurnsWithin * kTurnsWithin) return;
    Billboard::LateUpdate();
    const engine::Vector3 angles = transform().EulerAngles();
    transform().SetEulerAngles({0, angles.y, angles.z});
}

} // namespace game
