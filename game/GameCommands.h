#pragma once
// The game's own commands for the runner's scripts: state, save, load, savefile; pickup ITEMID
// (as a world item's pickup does) and use SLOT (as a click on the slot's icon does); and
// teleport X Z [HEADING], which puts the hero at once on the open cell whose centre is nearest to
// the world point (X, 0, Z), facing HEADING degrees (a multiple of 90: 0 north, 90 east) if given.

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

namespace game {

void AddGameCommands(engine::ScriptRunner& runner, engine::World& world);

} // namespace game
