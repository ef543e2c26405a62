#pragma once
// The command line of `draskmere`.

#include "backends/sdl/WindowOptions.h"
#include "engine/core/Result.h"

#include <string>

namespace app {

struct Options {
    bool help = false;    // --help: the usage and where the game finds its files, then exit
    bool version = false; // --version: the version, then exit
    bool headless = false;
    bool vsync = true;
    bool developer = false;
    bool skipOpening = false;    // the dungeon starts with the wizard's opening scene already played
    bool checkContent = false;   // --check-content [DIR]: check the content (DIR, else --content's), then exit
    std::string picturesDir;     // --level-pictures OUTDIR: a picture of every level, then exit
    std::string scene = "Intro"; // the first scene
    std::string dataDir;         // empty: the user's data folder
    std::string contentDir;      // empty: the game's own content
    std::string script;          // empty: none; "-": standard input
    sdl::WindowOptions window;
};

// The options, or an error message for a command line that cannot be understood.
engine::Result<Options> ParseOptions(int argc, char** argv);
const char* UsageText();
// What --help prints: the usage, each option, and the folders the game uses.
std::string HelpText();
const char* VersionText();

} // namespace app
