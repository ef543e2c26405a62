#pragma once
// Torches and lanterns burn only near the main camera: lights farther than this are hidden by
// the fog and would only cost drawing time.

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace game {

inline constexpr float kLightReach = 20;

inline void LightOnlyNearCamera(engine::Light* light, const engine::GameObject* camera,
                                const engine::Vector3& position) {
    if (!light || !camera) return;
    const engine::Vector3 offset = camera->transform().Position() - position;
    light->SetEnabled(glm::dot(offset, offset) <= kLightReach * kLightReach);
}

} // namespace game
