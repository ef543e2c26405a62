#pragma once
// The click test of everything the hero works by hand in the dungeon: items, signs, fountains,
// torches, the buttons, chains, levers, keyholes and gem sockets of doors and puzzles. A press
// counts only in the frame the primary button goes down, when it is meant for the dungeon, and
// only on the thing's own collider within reach.

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <optional>

namespace engine {
class World;
}

namespace game {

// The ray from `cam` through the pointer of a press this frame; empty when there is none, when
// the hero's input is frozen, or when a UI element is selected or under the pointer (the press is
// the UI's then).
std::optional<engine::Ray> DungeonPressRay(engine::World& world, const engine::Camera* cam);

// Whether the ray meets `collider` itself within `reach`; with refuseUI a hit on an object
// tagged "UI" does not count.
bool RayHits(const engine::Ray& ray, const engine::Collider* collider, float reach, bool refuseUI = true);

} // namespace game
