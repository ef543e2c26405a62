#pragma once
// Where the game's files are. The build's assets (atlas.png, atlas.json, sounds/): the folder
// named by the DRASKMERE_ASSETS environment variable if set, else `assets/` beside the
// executable, else `assets/` beside the executable's folder, else the installed `assets/` (see
// InstalledDataFolder). Empty when none holds atlas.json.

#include <filesystem>

namespace engine {

std::filesystem::path FindAssetFolder();
// PREFIX/share/draskmere when the program runs as PREFIX/bin/draskmere of an install
// (`cmake --install`) that put its content and assets there; else empty.
std::filesystem::path InstalledDataFolder();

} // namespace engine
