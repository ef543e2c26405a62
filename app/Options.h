#pragma once
// The command line of `draskmere`.

#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool vsync = true;
    bool developer = false;
    std::string scene = "Intro"; // the first scene
    std::string dataDir;         // empty: the user's data folder
    std::string contentDir;      // empty: the game's own content
    std::string script;          // empty: none; "-": standard input
    int width = 1280;
    int height = 720;
};

// The options, or an error message for a command line that cannot be understood.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

} // namespace app
