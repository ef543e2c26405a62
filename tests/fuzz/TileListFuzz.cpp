// Fuzz target for the tile list the atlas is packed from: any text gives entries and errors, never
// a crash, and every entry it gives has layers of a rectangle that fits the tile, as packing needs.

#include "tools/atlas/TileList.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kTileSize = 32;
    const atlas::TileList list = atlas::ParseTileList(
        std::string_view(reinterpret_cast<const char*>(data), size), "tiles.txt", kTileSize);
    for (const atlas::TileEntry& entry : list.entries) {
        if (entry.name.empty() || entry.layers.empty()) std::abort();
        for (const atlas::TileLayer& layer : entry.layers)
            if (layer.sheet.empty() || layer.x < 0 || layer.y < 0 || layer.width <= 0 || layer.height <= 0 ||
                layer.width > kTileSize || layer.height > kTileSize)
                std::abort();
    }
    return 0;
}
