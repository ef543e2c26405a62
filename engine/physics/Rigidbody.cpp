/*
 * Keeps a body registered with Physics while it is enabled; disabling copes with a world that has
 * no Physics system.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void Rigidbody::OnEnable() {
    world().System<Physics>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (Physics* physics = world().FindSystem<Physics>()) physics->Unregister(*this);
}

} // namespace engine
