#pragma once
// Where the build's assets are (atlas.png, atlas.json, sounds/): the folder named by the
// DRASKMERE_ASSETS environment variable if set, else `assets/` beside the executable, else
// `assets/` beside the executable's folder. Empty when none holds atlas.json.

#include <filesystem>

namespace engine {

std::filesystem::path FindAssetFolder();

} // namespace engine
