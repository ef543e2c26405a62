// The layers stay apart. Each layer may include only the folders below it:
//   engine/    engine/ only, and no SDL or GL: it runs the same headless and in a window
//   game/      engine/ and game/, and no SDL or GL
//   backends/  engine/ and backends/: the window plugs into the engine, never into the game
//   app/       every layer: it is the program that puts them together
// so nothing includes app/; and no two game folders include each other, directly or around a circle.
// Every include line of the four folders is read and checked.

#include "engine/data/SourceTree.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

struct IncludeLine {
    std::string file; // relative to the source tree
    int number = 0;
    std::string target; // what follows "#include ", quotes or brackets kept
};

// Calls `visit` for every include line of the .h and .cpp files under `folder`; the count of files.
int ForEachInclude(const char* folder, const std::function<void(const IncludeLine&)>& visit) {
    int filesRead = 0;
    const std::filesystem::path root = engine::SourceTree() / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        ++filesRead;
        const std::string file =
            std::filesystem::relative(entry.path(), engine::SourceTree()).generic_string();
        std::ifstream stream(entry.path());
        std::string line;
        for (int number = 1; std::getline(stream, line); ++number) {
            const auto include = line.find("#include");
            if (include == std::string::npos) continue;
            const auto start = line.find_first_not_of(" \t", include + 8);
            visit({file, number, start == std::string::npos ? std::string() : line.substr(start)});
        }
    }
    return filesRead;
}

TEST(Layers, NoFileIncludesALayerAboveItOrTheWindow) {
    int allFilesRead = 0;
    for (const Layer& layer : kLayers) {
        const int filesRead = ForEachInclude(layer.folder, [&](const IncludeLine& include) {
            const std::string folder = IncludedFolder(include.target);
            EXPECT_TRUE(folder.empty() ||
                        std::ranges::find(layer.mayInclude, folder) != layer.mayInclude.end())
                << include.file << ":" << include.number << " includes " << include.target << ", which the "
                << layer.folder << " layer may not see";
            for (const std::string& prefix : layer.systemBlocked)
                EXPECT_FALSE(include.target.starts_with(prefix))
                    << include.file << ":" << include.number << " includes " << include.target
                    << ", which the " << layer.folder << " layer may not see";
        });
        EXPECT_GT(filesRead, 0) << "the scan found no sources in " << layer.folder;
        allFilesRead += filesRead;
    }
    EXPECT_GT(allFilesRead, 100); // the scan found the sources at all
}

// The game folder a path such as "game/hero/Die.h" lies in; empty for the files at game/'s top.
std::string GameFolderOf(const std::string& path) {
    if (!path.starts_with("game/")) return {};
    const auto slash = path.find('/', 5);
    return slash == std::string::npos ? std::string() : path.substr(5, slash - 5);
}

TEST(Layers, NoGameFolderIncludesAnotherInACircle) {
    // folder → folder it includes → the first line that does it
    std::map<std::string, std::map<std::string, IncludeLine>> edges;
    ForEachInclude("game", [&](const IncludeLine& include) {
        if (!include.target.starts_with("\"game/")) return;
        const std::string from = GameFolderOf(include.file);
        const std::string to = GameFolderOf(include.target.substr(1));
        if (from.empty() || to.empty() || from == to) return;
        edges[from].try_emplace(to, include);
    });
    EXPECT_GT(edges.size(), 3u); // the scan found folders that include others at all

    // Which folders each one reaches, by any number of includes.
    std::map<std::string, std::set<std::string>> reaches;
    for (const auto& [from, targets] : edges)
        for (const auto& [to, line] : targets)
            reaches[from].insert(to);
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [from, reached] : reaches)
            for (const std::string& middle : std::set<std::string>(reached))
                for (const std::string& beyond : reaches[middle])
                    grew |= reached.insert(beyond).second;
    }
    for (const auto& [from, targets] : edges)
        for (const auto& [to, line] : targets)
            EXPECT_FALSE(reaches[to].contains(from))
                << "game/" << from << " and game/" << to << " include each other around a circle; "
                << line.file << ":" << line.number << " includes " << line.target;
}

} // namespace
