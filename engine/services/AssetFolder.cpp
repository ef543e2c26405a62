/*
 * Finds the asset folder by probing candidate places for atlas.json; a failed probe or link read
 * lands in an error_code instead of throwing, and so counts as not found.
 */
#include "engine/services/AssetFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path FindAssetFolder() {
    std::error_code error;
    if (const char* chosen = std::getenv("DRASKMERE_ASSETS"); chosen && *chosen) {
        const std::filesystem::path folder(chosen);
        if (std::filesystem::exists(folder / "atlas.json", error)) return folder;
        Log::Warningf("DRASKMERE_ASSETS names {}, which has no atlas.json; looking beside the program",
                      folder.string());
    }
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // For a program at /opt/game/bin/run, this tries /opt/game/bin/assets and then
    // /opt/game/assets.
    if (!error)
        for (const std::filesystem::path& base : {program.parent_path(), program.parent_path().parent_path()})
            if (std::filesystem::exists(base / "assets" / "atlas.json", error)) return base / "assets";
    return {};
}

} // namespace engine
