#pragma once
// One-shot trigger volumes: once spent they switch their own collider off, and a loaded record
// that says they were spent switches it off again.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

inline void SwitchOffVolume(const engine::Component& trigger) {
    if (auto* volume = trigger.GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

} // namespace game
