#pragma once
// Reads the reviewed tile list (assets/tiles.txt): one texture per line, NAME followed by one or more
// layers "SHEET X Y W H [flipx] [flipy]" joined by "+", drawn bottom first. SHEET is a PNG path
// relative to the tile package's folder, X Y W H a pixel rectangle in it. '#' starts a comment.
// Parsing never stops at the first fault: every bad line is reported with its line number.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace atlas {

struct TileLayer {
    std::string sheet;
    int x = 0, y = 0, width = 0, height = 0;
    bool flipX = false, flipY = false;
};

struct TileEntry {
    std::string name;
    int line = 0;
    std::vector<TileLayer> layers;
};

struct TileList {
    std::vector<TileEntry> entries;
    std::vector<std::string> errors; // "FILE:LINE: message", in line order
};

TileList ReadTileList(const std::filesystem::path& path, int maxTileSize);
// The list in `text`; `fileName` names it in the errors.
TileList ParseTileList(std::string_view text, const std::string& fileName, int maxTileSize);

} // namespace atlas
