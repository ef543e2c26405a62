#pragma once
// The names and places of the tiles packed into the game's texture atlas (atlas.json, written
// by tools/atlas beside atlas.png): each tile's pixel rectangle and its texture rectangle, with v
// counted downwards from the image's top row. No pixels here; the renderer loads the image.

#include "engine/core/Math.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {

struct AtlasTile {
    int x = 0, y = 0, width = 0, height = 0; // pixels, from the top-left
    Vector2 uvMin{0, 0};                     // u0, v0: the tile's top-left corner
    Vector2 uvMax{0, 0};                     // u1, v1: its bottom-right corner
};

class TileAtlas {
public:
    // Reads atlas.json; false with a message naming the file and the entry at fault.
    bool Load(const std::filesystem::path& jsonFile, std::string& error);

    const AtlasTile* Find(const std::string& name) const;
    const std::string& ImageFile() const { return image_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::map<std::string, AtlasTile>& Tiles() const { return tiles_; }

private:
    std::string image_;
    int width_ = 0;
    int height_ = 0;
    std::map<std::string, AtlasTile> tiles_;
};

} // namespace engine
