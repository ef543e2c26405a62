// The layers stay apart. Each layer may include only the folders below it:
//   engine/    engine/ only, and no SDL or GL: it runs the same headless and in a window
//   game/      engine/ and game/, and no SDL or GL
//   backends/  engine/ and backends/: the window plugs into the engine, never into the game
//   app/       every layer: it is the program that puts them together
// so nothing includes app/. Every include line of the four folders is read and checked.

#include "engine/data/SourceTree.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Folders of the tree that a quoted include can name.
const std::vector<std::string> kProjectFolders = {"engine", "game", "backends", "app", "tools", "tests"};
const std::vector<std::string> kWindowHeaders = {"<SDL", "<GL", "<EGL", "<GLES"};

struct Layer {
    const char* folder;
    std::vector<std::string> mayInclude;    // project folders its quoted includes may name
    std::vector<std::string> systemBlocked; // what may not follow "#include " on any line
};

const Layer kLayers[] = {
    {"engine", {"engine"}, kWindowHeaders},
    {"game", {"engine", "game"}, kWindowHeaders},
    {"backends", {"engine", "backends"}, {}},
    {"app", {"engine", "game", "backends", "app"}, {}},
};

// The project folder a quoted include names ("engine" for "engine/core/World.h"), or empty.
std::string IncludedFolder(const std::string& target) {
    if (!target.starts_with('"')) return {};
    const auto slash = target.find('/');
    if (slash == std::string::npos) return {};
    const std::string folder = target.substr(1, slash - 1);
    return std::ranges::find(kProjectFolders, folder) != kProjectFolders.end() ? folder : std::string();
}

TEST(Layers, NoFileIncludesALayerAboveItOrTheWindow) {
    int allFilesRead = 0;
    for (const Layer& layer : kLayers) {
        int filesRead = 0;
        const std::filesystem::path root = engine::SourceTree() / layer.folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            ++filesRead;
            const std::string file = std::filesystem::relative(entry.path(), engine::SourceTree()).string();
            std::ifstream stream(entry.path());
            std::string line;
            for (int number = 1; std::getline(stream, line); ++number) {
                const auto include = line.find("#include");
                if (include == std::string::npos) continue;
                const auto start = line.find_first_not_of(" \t", include + 8);
                const std::string target = start == std::string::npos ? std::string() : line.substr(start);
                const std::string folder = IncludedFolder(target);
                EXPECT_TRUE(folder.empty() ||
                            std::ranges::find(layer.mayInclude, folder) != layer.mayInclude.end())
                    << file << ":" << number << " includes " << target << ", which the " << layer.folder
                    << " layer may not see";
                for (const std::string& prefix : layer.systemBlocked)
                    EXPECT_FALSE(target.starts_with(prefix))
                        << file << ":" << number << " includes " << target << ", which the " << layer.folder
                        << " layer may not see";
            }
        }
        EXPECT_GT(filesRead, 0) << "the scan found no sources in " << layer.folder;
        allFilesRead += filesRead;
    }
    EXPECT_GT(allFilesRead, 100); // the scan found the sources at all
}

} // namespace
