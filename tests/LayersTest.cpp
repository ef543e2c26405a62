// The layers stay apart: the engine knows nothing of the game or of SDL and GL, and the game
// nothing of the window. Every include line of the two folders is read and checked.

#include "engine/data/SourceTree.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Layer {
    const char* folder;
    std::vector<std::string> forbidden; // what may not follow "#include " on any line
};

const Layer kLayers[] = {
    {"engine", {"\"game/", "\"backends/", "\"app/", "<SDL", "<GL", "<EGL", "<GLES"}},
    {"game", {"\"backends/", "\"app/", "<SDL", "<GL", "<EGL", "<GLES"}},
};

TEST(Layers, NoFileIncludesALayerAboveItOrTheWindow) {
    int filesRead = 0;
    for (const Layer& layer : kLayers) {
        const std::filesystem::path root = engine::SourceTree() / layer.folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            ++filesRead;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                const auto include = line.find("#include");
                if (include == std::string::npos) continue;
                const auto start = line.find_first_not_of(" \t", include + 8);
                const std::string target = start == std::string::npos ? std::string() : line.substr(start);
                for (const std::string& prefix : layer.forbidden)
                    EXPECT_FALSE(target.starts_with(prefix))
                        << std::filesystem::relative(entry.path(), engine::SourceTree()).string() << ":"
                        << number << " includes " << target << ", which the " << layer.folder
                        << " layer may not see";
            }
        }
    }
    EXPECT_GT(filesRead, 100); // the scan found the sources at all
}

} // namespace
