#pragma once
// The command line of `draskmere`.

#include "backends/sdl/WindowOptions.h"
#include "engine/core/Result.h"

#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool vsync = true;
    bool developer = false;
    bool skipOpening = false;    // the dungeon starts with the wizard's opening scene already played
    std::string scene = "Intro"; // the first scene
    std::string dataDir;         // empty: the user's data folder
    std::string contentDir;      // empty: the game's own content
    std::string script;          // empty: none; "-": standard input
    sdl::WindowOptions window;
};

// The options, or an error message for a command line that cannot be understood.
engine::Result<Options> ParseOptions(int argc, char** argv);
const char* UsageText();

} // namespace app
