#pragma once
// What every flying shot does, the enemies' and the hero's: it flies along its forward on its own
// body, and where it lands it leaves its impact for a moment and is gone.

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace game {

// Sets the shot's body (on its object) moving along its forward at `speed`; the body, or null.
engine::Rigidbody* LaunchShot(engine::Component& shot, float speed);
// Makes `impact` (if named) where the shot is, gone after `impactLife` seconds, and removes the shot.
void LandShot(engine::Component& shot, const std::string& impact, double impactLife);

} // namespace game
