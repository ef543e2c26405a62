#pragma once
// The compass's strip, drawn at run time: 360 degrees across its width with north in the
// middle, so that the strip offset by heading ÷ 360 shows the hero's heading at its centre.
// Ticks every 15 degrees, longer ones every 45, and the letters N, E, S, W (north in red).

#include <string>

namespace engine {
class World;
}

namespace game {

// Makes the strip under `name` unless a texture of that name exists already.
void MakeCompassStrip(engine::World& world, const std::string& name);

} // namespace game
