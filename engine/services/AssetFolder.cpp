/*
 * Finds the game's folders by testing candidates in a fixed order and returning the first that
 * holds the expected entry. Candidates beside the program come from its path in /proc; the disk is
 * asked anew on each call, and an empty path means nothing was found.
 */
#include "engine/services/AssetFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // With the error code a failed read gives an empty path, which both callers test for, instead
    // of an exception.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

std::filesystem::path InstalledDataFolder() {
    const std::filesystem::path program = ProgramFolder();
    if (program.empty() || program.filename() != "bin") return {};
    const std::filesystem::path installed = program.parent_path() / "share" / "draskmere";
    std::error_code error;
    if (std::filesystem::is_directory(installed / "content", error)) return installed;
    return {};
}

std::filesystem::path FindAssetFolder() {
    std::error_code error;
    // A variable set to nothing counts as not set.
    if (const char* chosen = std::getenv("DRASKMERE_ASSETS"); chosen && *chosen) {
        const std::filesystem::path folder(chosen);
        if (std::filesystem::exists(folder / "atlas.json", error)) return folder;
        Log::Warningf("DRASKMERE_ASSETS names {}, which has no atlas.json; looking beside the program",
                      folder.string());
    }
    const std::filesystem::path program = ProgramFolder();
    if (!program.empty())
        for (const std::filesystem::path& base : {program, program.parent_path()})
            if (std::filesystem::exists(base / "assets" / "atlas.json", error)) return base / "assets";
    if (const std::filesystem::path installed = InstalledDataFolder();
        !installed.empty() && std::filesystem::exists(installed / "assets" / "atlas.json", error))
        return installed / "assets";
    return {};
}

} // namespace engine
