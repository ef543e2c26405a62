// atlas: packs the tiles named in the tile list into one RGBA texture atlas for the renderer.
//   atlas LIST TILESDIR OUTDIR   writes OUTDIR/atlas.png and OUTDIR/atlas.json
// Each tile gets a 32x32 cell with a one-pixel border copied from its edge, so linear filtering and
// mipmaps never pull in a neighbour. atlas.json maps every name to its pixel rectangle (x, y, w, h)
// and its uv rectangle (u0, v0 top-left, u1, v1 bottom-right; v grows downwards, as image rows do).
// Any fault in the list is reported by line and nothing is written.
#include "Pixels.h"
#include "TileList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTileSize = 32;
// 34 pixels, so a row of 1024 holds 30 cells and leaves 4 columns unused.
constexpr int kCellSize = kTileSize + 2; // one pixel of edge extrusion on every side
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// Pixels stored row by row from the top, four bytes each. At() checks no bounds, so callers must
// keep x and y inside. In an image 1024 wide, (1, 2) starts at byte (2 * 1024 + 1) * 4 = 8196.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Loads each sheet once; a sheet that cannot be read yields nullptr and its reason.
class SheetCache {
public:
    explicit SheetCache(std::filesystem::path folder) : root(std::move(folder)) {}

    // The cache owns the image, and the pointer stays good as long as the cache lives. A failed
    // load is not remembered, so each tile that uses a bad sheet tries again and gets its own
    // message.
    Image* Get(const std::string& sheet, std::string& problem) {
        if (auto found = sheets.find(sheet); found != sheets.end()) return found->second.get();
        const std::filesystem::path path = root / sheet;
        int width = 0, height = 0, channels = 0;
        // The final 4 asks stb for RGBA whatever the file holds, which is why the copy below takes
        // width * height * 4 bytes. The deleter frees stb's buffer on every way out.
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
        if (!pixels) {
            problem = fmt::format("cannot load '{}' ({}): {}", sheet, path.string(), stbi_failure_reason());
            return nullptr;
        }
        auto image = std::make_unique<Image>();
        image->width = width, image->height = height;
        image->rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
        return (sheets[sheet] = std::move(image)).get();
    }

private:
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<Image>> sheets;
};

// Draws a layer centred in the tile with "over" alpha blending; returns a problem or "".
std::string DrawLayer(const atlas::TileLayer& layer, SheetCache& sheets, Image& tile) {
    std::string problem;
    Image* sheet = sheets.Get(layer.sheet, problem);
    if (!sheet) return problem;
    // Must come before the loops, since At() would read past the pixels for a rectangle outside
    // the sheet.
    if (!atlas::RectangleInside(layer.x, layer.y, layer.width, layer.height, sheet->width, sheet->height))
        return fmt::format("rectangle {} {} {} {} lies outside '{}' ({}x{})", layer.x, layer.y, layer.width,
                           layer.height, layer.sheet, sheet->width, sheet->height);
    // A layer 16 wide starts at 8. An odd width of 15 also starts at 8, leaving 9 free on the
    // right. Neither offset is negative, because ReadTileList was given kTileSize as its limit.
    const int left = (kTileSize - layer.width) / 2, top = (kTileSize - layer.height) / 2;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            // A flip mirrors within the layer's own rectangle, so it stays inside the area just
            // checked: with X 16 and W 16, the first pixel comes from column 31.
            const int sx = layer.x + (layer.flipX ? layer.width - 1 - x : x);
            const int sy = layer.y + (layer.flipY ? layer.height - 1 - y : y);
            atlas::BlendOver(sheet->At(sx, sy), tile.At(left + x, top + y));
        }
    return {};
}

// Copies a tile into its cell and repeats its outermost pixels into the one-pixel border.
void PlaceTile(Image& tile, Image& atlasImage, int cellX, int cellY) {
    // Runs one pixel past the tile on each side. Clamping maps -1 to 0 and 32 to 31, so the edges
    // repeat outwards and each corner of the border takes the tile's corner pixel.
    for (int y = -1; y <= kTileSize; ++y)
        for (int x = -1; x <= kTileSize; ++x) {
            const std::uint8_t* from =
                tile.At(std::clamp(x, 0, kTileSize - 1), std::clamp(y, 0, kTileSize - 1));
            std::copy(from, from + 4, atlasImage.At(cellX + 1 + x, cellY + 1 + y));
        }
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    // Appends to the file name, giving "atlas.png.part" in the same folder, so the rename does not
    // have to cross file systems.
    temporary += ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Callback for stb's PNG writer. `context` is the std::string to fill, and appending keeps the
// output whole even if it arrives in several pieces.
void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::string*>(context);
    bytes->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

} // namespace

// Returns 2 for wrong usage, 1 for any fault and 0 once both files are written. Faults from
// reading, sizing and drawing all gather in `list.errors`, which is checked once before encoding.
int main(int argc, char** argv) {
    if (argc != 4) {
        fmt::print(stderr, "usage: atlas LIST TILESDIR OUTDIR\n");
        return 2;
    }
    const std::filesystem::path listPath(argv[1]), outDir(argv[3]);
    atlas::TileList list = atlas::ReadTileList(listPath, kTileSize);
    // Added only when nothing else was reported, so a list that could not be opened gets one
    // message.
    if (list.entries.empty() && list.errors.empty())
        list.errors.push_back(fmt::format("{}: the tile list names no tiles", listPath.string()));

    constexpr int columns = kAtlasWidth / kCellSize;
    // Rounds up: 31 tiles need (31 + 29) / 30 = 2 rows. These take 68 pixels, and doubling from 1
    // gives a height of 128.
    const int rows = (static_cast<int>(list.entries.size()) + columns - 1) / columns;
    int height = 1;
    while (height < rows * kCellSize)
        height *= 2;
    // 120 rows take 4080 pixels and fit in 4096, so the limit is 3600 tiles. One more needs 4114,
    // which doubles the height to 8192.
    if (height > kMaxAtlasHeight)
        list.errors.push_back(fmt::format("{}: {} tiles do not fit a {}x{} atlas", listPath.string(),
                                          list.entries.size(), kAtlasWidth, kMaxAtlasHeight));

    // Starts as all zero bytes, so unused cells stay fully transparent.
    Image atlasImage{kAtlasWidth, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasWidth) * height * 4)};
    SheetCache sheets(argv[2]);
    nlohmann::ordered_json tiles = nlohmann::ordered_json::object();
    // A bad tile does not end the loop, so one run reports the faults of all tiles. Drawing is
    // skipped when the atlas is too tall.
    for (std::size_t index = 0; index < list.entries.size() && height <= kMaxAtlasHeight; ++index) {
        const atlas::TileEntry& entry = list.entries[index];
        // A fresh transparent tile for each entry, so nothing shows through from the one before.
        Image tile{kTileSize, kTileSize, std::vector<std::uint8_t>(kTileSize * kTileSize * 4)};
        std::string problem;
        for (const atlas::TileLayer& layer : entry.layers)
            if (problem = DrawLayer(layer, sheets, tile); !problem.empty()) break;
        if (!problem.empty()) {
            list.errors.push_back(
                fmt::format("{}:{}: tile '{}': {}", listPath.string(), entry.line, entry.name, problem));
            continue;
        }
        // Cells fill row by row: index 31 goes to column 1, row 1, so its cell starts at (34, 34)
        // and its tile at (35, 35).
        const int cellX = static_cast<int>(index) % columns * kCellSize;
        const int cellY = static_cast<int>(index) / columns * kCellSize;
        PlaceTile(tile, atlasImage, cellX, cellY);
        const int x = cellX + 1, y = cellY + 1;
        // The rectangle leaves out the border. The uv values divide by the final atlas size, so v
        // changes if more tiles make the atlas taller: y 35 gives 35 / 128, or 35 / 256 after one
        // doubling.
        tiles[entry.name] = {{"x", x},
                             {"y", y},
                             {"w", kTileSize},
                             {"h", kTileSize},
                             {"u0", static_cast<double>(x) / kAtlasWidth},
                             {"v0", static_cast<double>(y) / height},
                             {"u1", static_cast<double>(x + kTileSize) / kAtlasWidth},
                             {"v1", static_cast<double>(y + kTileSize) / height}};
    }
    // Nothing has touched the output folder yet, so a faulty list leaves an earlier atlas as it
    // was.
    if (!list.errors.empty()) {
        for (const std::string& error : list.errors)
            fmt::print(stderr, "{}\n", error);
        fmt::print(stderr, "atlas: {} error(s); atlas not written\n", list.errors.size());
        return 1;
    }

    std::string png;
    // The last argument is the length of a row in bytes, not pixels.
    if (!stbi_write_png_to_func(AppendBytes, &png, kAtlasWidth, height, 4, atlasImage.rgba.data(),
                                kAtlasWidth * 4)) {
        fmt::print(stderr, "atlas: cannot encode the atlas image\n");
        return 1;
    }
    const nlohmann::ordered_json index{{"image", "atlas.png"},
                                       {"width", kAtlasWidth},
                                       {"height", height},
                                       {"tileSize", kTileSize},
                                       {"tiles", tiles}};
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    // The order matters: the JSON is written only after the image has been put in place.
    if (error || !WriteFileAtomically(outDir / "atlas.png", png) ||
        !WriteFileAtomically(outDir / "atlas.json", index.dump(2) + "\n")) {
        fmt::print(stderr, "atlas: cannot write atlas.png / atlas.json into '{}'\n", outDir.string());
        return 1;
    }
    return 0;
}
