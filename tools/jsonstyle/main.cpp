// jsonstyle [--check] PATH...: rewrites each .json file (folders are searched) in the house style
// of content JSON. With --check it changes nothing, names each file not in that style and fails.

#include "JsonStyle.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path that is not a folder is returned as given, whatever its extension. A missing file
// therefore reaches main, which reports that it cannot be read.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& path) {
    if (!std::filesystem::is_directory(path)) return {path};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Folder iteration has no set order, so sorting keeps the messages in the same order from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check")
            check = true;
        else
            paths.emplace_back(argument);
    }
    if (paths.empty()) {
        fmt::print(stderr, "usage: jsonstyle [--check] FILE_OR_FOLDER...\n");
        return 2;
    }
    // Counts the files that could not be handled and, with --check, those not in the style. One
    // failure does not stop the rest.
    int failures = 0;
    for (const std::filesystem::path& root : paths)
        for (const std::filesystem::path& file : JsonFiles(root)) {
            std::ifstream in(file);
            if (!in) {
                fmt::print(stderr, "{}: cannot read the file\n", file.string());
                ++failures;
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            // Closed before the rename below, since some systems refuse to replace an open file.
            in.close();
            std::string styled;
            // Nothing has been written at this point, so a file that does not parse keeps its
            // text.
            try {
                styled = jsonstyle::Format(nlohmann::ordered_json::parse(text.str()));
            } catch (const nlohmann::json::exception& error) {
                fmt::print(stderr, "{}: not valid JSON, left as it is: {}\n", file.string(), error.what());
                ++failures;
                continue;
            }
            // Compares the exact text, so a file already in the style is not rewritten and keeps
            // its modification time.
            if (styled == text.str()) continue;
            if (check) {
                fmt::print("{}: not in the house style (tools/jsonstyle rewrites it)\n", file.string());
                ++failures;
                continue;
            }
            // Written beside it and renamed over it, so the file is replaced whole or not at all.
            const std::filesystem::path temporary = file.string() + ".tmp";
            std::error_code error;
            // The unnamed stream lives only until the condition ends, so the temporary file is
            // closed before it is renamed.
            if (!(std::ofstream(temporary, std::ios::binary) << styled))
                error = std::make_error_code(std::errc::io_error);
            if (!error) std::filesystem::rename(temporary, file, error);
            if (error) {
                // Reuses `error` for the clean-up, which is fine because the failure has already
                // been acted on.
                std::filesystem::remove(temporary, error);
                fmt::print(stderr, "{}: cannot write the file, left as it is\n", file.string());
                ++failures;
                continue;
            }
            fmt::print("{}: rewritten\n", file.string());
        }
    // Rewritten files are not failures, so a run that only restyles returns 0.
    return failures ? 1 : 0;
}
