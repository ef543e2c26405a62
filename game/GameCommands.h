#pragma once
// The game's own commands for the runner's scripts (state, console, save, load...).

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

namespace game {

void AddGameCommands(engine::ScriptRunner& runner, engine::World& world);

} // namespace game
