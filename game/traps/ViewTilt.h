#pragma once
// Tips the main camera's pitch by `degrees` over `duration`, as the pit's fall and the pressure
// plate's jolt do: the camera's world Euler angles move from where they are to the same angles
// with the pitch raised, in step with the clamped fraction of the time.

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace game {

engine::Sequence TiltView(engine::Ref<engine::GameObject> camera, float degrees, float duration);

} // namespace game
