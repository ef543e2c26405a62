#include "game/GameCommands.h"

#include "engine/runner/ScriptRunner.h"

namespace game {

void AddGameCommands(engine::ScriptRunner& runner, engine::World& world) {
    (void)runner; // the game's commands are added here as their subsystems land
    (void)world;
}

} // namespace game
