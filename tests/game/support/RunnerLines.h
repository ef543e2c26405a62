#pragma once
// Plays script lines through the runner with the game's commands, as a script of the headless
// game does, and returns what they printed.

#include "engine/runner/ScriptRunner.h"
#include "game/GameCommands.h"

#include <sstream>
#include <string>

namespace testing_support {

// `failed` says whether any line failed.
inline std::string PlayLines(engine::World& world, const std::string& lines, bool& failed) {
    std::ostringstream out;
    engine::ScriptRunner runner(world, out);
    game::AddGameCommands(runner, world);
    std::istringstream in(lines);
    failed = runner.Run(in) != 0;
    return out.str();
}

} // namespace testing_support
