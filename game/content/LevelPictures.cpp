/*
 * Loads the solved scene, reads it into a level model, runs the solver and paints both results
 * into in-memory RGB images saved as PNG. Painter turns model cells into pixels through a Frame,
 * so the same drawing code serves the large picture of one level and the small one of the world.
 * Picture clips at its edges, and the drawing helpers lean on that instead of checking bounds.
 * Later strokes cover earlier ones, so cells must be painted before things, routes and links. The
 * model and the solution must come from the same read, since cell and level indices are shared
 * between them.
 */
#include "game/content/LevelPictures.h"

#include "engine/core/World.h"
#include "game/content/LevelModel.h"
#include "game/content/LevelSolver.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCells.h"

#define STB_IMAGE_WRITE_STATIC // private to this file: the window build has its own copy
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace game {
namespace {

struct Colour {
    std::uint8_t r, g, b;
};

constexpr Colour kRock{24, 22, 28};
constexpr Colour kWall{96, 96, 108};
constexpr Colour kFloor{214, 204, 182};
// Chosen per cell from the solution's merged reached flags, so it marks floor that neither the
// world search nor any level search came to.
constexpr Colour kFloorUnreached{150, 112, 112};
constexpr Colour kBackground{12, 12, 16};
constexpr Colour kText{235, 235, 235};
constexpr Colour kRoute{40, 120, 255};
constexpr Colour kLink{255, 60, 200};

// How each kind is drawn: its colour and its shape in the cell.
enum class Shape { Dot, Block, Bar, Ring, Cross };
struct Look {
    ThingKind kind;
    Colour colour;
    Shape shape;
    const char* legend;
};
// One row serves both the map and the legend, which lists the rows in this order. A kind without a
// row is left out of both. The legend's height is worked out from the row count, so a new row
// needs no other change here.
constexpr Look kLooks[] = {
    {ThingKind::WalkInDoor, {40, 170, 60}, Shape::Bar, "walk-in door"},
    {ThingKind::HandDoor, {60, 120, 255}, Shape::Bar, "button, chain or lever door"},
    {ThingKind::KeyDoor, {240, 200, 30}, Shape::Bar, "key door"},
    {ThingKind::GemDoor, {170, 60, 255}, Shape::Bar, "gem door"},
    {ThingKind::BoulderDoor, {150, 90, 40}, Shape::Bar, "boulder door"},
    {ThingKind::PlateDoor, {0, 190, 170}, Shape::Bar, "plate door"},
    {ThingKind::SpiderDoor, {120, 200, 0}, Shape::Bar, "spider plate door"},
    {ThingKind::SinkingWall, {150, 150, 190}, Shape::Cross, "sinking wall"},
    {ThingKind::RockFall, {110, 70, 40}, Shape::Cross, "rock fall"},
    {ThingKind::Boulder, {90, 60, 40}, Shape::Ring, "boulder"},
    {ThingKind::Plate, {100, 100, 100}, Shape::Block, "puzzle plate"},
    {ThingKind::Trap, {230, 90, 20}, Shape::Block, "trap"},
    {ThingKind::Teleporter, {255, 60, 200}, Shape::Ring, "teleporter (line: its target)"},
    {ThingKind::Stairs, {255, 255, 255}, Shape::Ring, "stairs"},
    {ThingKind::Drop, {0, 0, 0}, Shape::Ring, "pit or hatch"},
    {ThingKind::Landing, {255, 150, 230}, Shape::Dot, "landing"},
    {ThingKind::Spinner, {200, 200, 0}, Shape::Cross, "spinner"},
    {ThingKind::Container, {160, 90, 30}, Shape::Block, "chest, crate, barrel"},
    {ThingKind::Pickup, {255, 215, 0}, Shape::Dot, "item"},
    {ThingKind::MagicItem, {255, 130, 0}, Shape::Dot, "ring, orb, book"},
    {ThingKind::Enemy, {220, 20, 20}, Shape::Dot, "enemy"},
    {ThingKind::Secret, {255, 0, 255}, Shape::Ring, "secret"},
    {ThingKind::XPSpot, {0, 230, 255}, Shape::Ring, "experience spot"},
    {ThingKind::Ending, {255, 255, 120}, Shape::Block, "the ending"},
    {ThingKind::Start, {0, 255, 0}, Shape::Block, "the hero's start"},
    {ThingKind::Doorway, {120, 255, 120}, Shape::Dot, "level doorway"},
    {ThingKind::PyramidMark, {255, 255, 255}, Shape::Cross, "pyramid mark"},
};
// The null result is how callers learn that a kind is not drawn; they must test it before use.
const Look* LookOf(ThingKind kind) {
    for (const Look& look : kLooks)
        if (look.kind == kind) return &look;
    return nullptr;
}

// A 3 x 5 font: each glyph five rows of three bits, the top row first.
std::array<std::uint8_t, 5> Glyph(char c) {
    // In each row 4 is the left dot, 2 the middle and 1 the right: 'A' is 2, 5, 7, 5, 5, which
    // reads .#., #.#, ###, #.#, #.#. The table is built once, on the first call.
    static const std::map<char, std::array<std::uint8_t, 5>> glyphs{
        {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
        {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
        {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
        {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
        {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
        {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
        {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
        {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
        {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
        {',', {0, 0, 0, 2, 4}}, {'-', {0, 0, 7, 0, 0}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}},
        {':', {0, 2, 0, 2, 0}}, {'.', {0, 0, 0, 0, 2}}, {'\'', {2, 2, 0, 0, 0}}, {'_', {0, 0, 0, 0, 7}},
    };
    // Lower case shares the capital glyphs. The cast to unsigned char is needed because toupper is
    // undefined for negative values, which a plain char can hold for bytes above 127.
    const auto found = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // A character without a glyph becomes five empty rows, so it shows as a gap of normal width,
    // just as a space does.
    return found == glyphs.end() ? std::array<std::uint8_t, 5>{} : found->second;
}

// An RGB image of three bytes a pixel, rows from the top down with no padding between them; Set
// and Write both depend on that layout.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3)) {
        Fill(0, 0, width, height, kBackground);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Set(int x, int y, Colour colour) {
        // Pixels outside the image are dropped. Fill, Line and Text all draw through here, so a
        // label or shape running over the edge is cut off instead of writing past the buffer.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        const std::size_t at = static_cast<std::size_t>((y * width_ + x) * 3);
        pixels_[at] = colour.r;
        pixels_[at + 1] = colour.g;
        pixels_[at + 2] = colour.b;
    }
    void Fill(int x, int y, int w, int h, Colour colour) {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                Set(column, row, colour);
    }
    void Line(float x0, float y0, float x1, float y1, Colour colour) {
        // One step more than the longer span keeps steps under a pixel, so the line has no gaps,
        // and a line of zero length still divides by 1. From (0,0) to (4,2) there are 5 steps,
        // setting (0,0), (1,0), (2,1) twice, (3,2) and (4,2).
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            Set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour);
        }
    }
    // Text in the small font, `scale` pixels a font dot.
    void Text(int x, int y, std::string_view text, Colour colour, int scale) {
        for (char c : text) {
            const auto glyph = Glyph(c);
            for (int row = 0; row < 5; ++row)
                for (int column = 0; column < 3; ++column)
                    if (glyph[static_cast<std::size_t>(row)] & (4 >> column))
                        Fill(x + column * scale, y + row * scale, scale, scale, colour);
            // Three dots of glyph and one of space: at scale 2 each letter takes 8 pixels. Text
            // does not wrap.
            x += 4 * scale;
        }
    }
    bool Write(const std::filesystem::path& file) const {
        // The last argument is the byte length of a row, and must match the unpadded layout. The
        // library returns 0 on failure.
        return stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
    }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// Draws one thing's shape in the cell whose top-left pixel is (x, y), `size` pixels a side.
void DrawThing(Picture& picture, const Look& look, int x, int y, int size) {
    const int inset = std::max(1, size / 4);
    switch (look.shape) {
    case Shape::Dot:
        // The minimum of 2 keeps a dot visible on the world picture, where 4 / 3 would leave a
        // single pixel.
        picture.Fill(x + size / 2 - size / 6, y + size / 2 - size / 6, std::max(2, size / 3), std::max(2, size / 3), look.colour);
        break;
    case Shape::Block:
        picture.Fill(x + inset, y + inset, size - 2 * inset, size - 2 * inset, look.colour);
        break;
    case Shape::Bar:
        // Both directions are drawn, since a Look does not say which way a door faces. Taking
        // twice size / 3 from the size centres the bar despite rounding: at 16 it is 6 thick with
        // 5 on either side.
        picture.Fill(x, y + size / 3, size, size - 2 * (size / 3), look.colour);
        picture.Fill(x + size / 3, y, size - 2 * (size / 3), size, look.colour);
        break;
    case Shape::Ring:
        for (int i = inset; i < size - inset; ++i) {
            picture.Set(x + i, y + inset, look.colour);
            picture.Set(x + i, y + size - inset - 1, look.colour);
            picture.Set(x + inset, y + i, look.colour);
            picture.Set(x + size - inset - 1, y + i, look.colour);
        }
        break;
    case Shape::Cross:
        picture.Line(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(x + size - 2), static_cast<float>(y + size - 2), look.colour);
        picture.Line(static_cast<float>(x + size - 2), static_cast<float>(y + 1), static_cast<float>(x + 1), static_cast<float>(y + size - 2), look.colour);
        break;
    }
}

// Fits the longest label exactly: "teleporter (line: its target)" has 29 letters, so 20 for the
// swatch plus 29 * 8, less the last 2-pixel gap, is 250. A longer label or a larger kTextScale
// needs more width here, or its end is clipped.
constexpr int kLegendWidth = 250;
constexpr int kTextScale = 2;

void DrawLegend(Picture& picture, int x, int y) {
    // Captures y by reference, so each call moves the next entry down 16 pixels: a 14-pixel swatch
    // and a gap of 2.
    const auto swatch = [&](const char* label, auto draw) {
        draw(x, y);
        picture.Text(x + 20, y + 2, label, kText, kTextScale);
        y += 16;
    };
    swatch("wall", [&](int sx, int sy) { picture.Fill(sx, sy, 14, 14, kWall); });
    swatch("floor", [&](int sx, int sy) { picture.Fill(sx, sy, 14, 14, kFloor); });
    swatch("floor out of reach", [&](int sx, int sy) { picture.Fill(sx, sy, 14, 14, kFloorUnreached); });
    swatch("the solver's route", [&](int sx, int sy) { picture.Fill(sx, sy + 6, 14, 2, kRoute); });
    for (const Look& look : kLooks)
        swatch(look.legend, [&](int sx, int sy) {
            // Floor goes under the shape, as it mostly does on the map, so the colours are seen
            // against the same ground.
            picture.Fill(sx, sy, 14, 14, kFloor);
            DrawThing(picture, look, sx, sy, 14);
        });
}

// Where the picture of a level puts its cells: `cell` pixels a side from (left, top).
struct Frame {
    int left = 0, top = 0, cell = 16;
};

// Holds references only, so the model and solution must outlive it. Level arguments are indices
// into the model's levels, not level numbers.
class Painter {
public:
    Painter(const LevelModel& model, const Solution& solution) : model_(model), solution_(solution) {}

    // Fills whole cells and so wipes what was there; call it before the other painting methods for
    // the same level.
    void Cells(Picture& picture, int level, const Frame& frame) const {
        const ModelLevel& each = model_.levels[static_cast<std::size_t>(level)];
        for (int row = 0; row < each.height; ++row)
            for (int column = 0; column < each.width; ++column) {
                const std::string& line = each.cells->rows[static_cast<std::size_t>(row)];
                // A row's text may be shorter than the level's width; the cells past its end count
                // as rock.
                const char kind = static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : LevelCells::kRock;
                const int cell = model_.CellIndex(level, column, row);
                const Colour colour = kind == LevelCells::kWall   ? kWall
                                      : kind == LevelCells::kRock ? kRock
                                      : solution_.reached[static_cast<std::size_t>(cell)] ? kFloor
                                                                                          : kFloorUnreached;
                picture.Fill(frame.left + column * frame.cell, frame.top + row * frame.cell, frame.cell, frame.cell, colour);
            }
    }
    // Things sharing a cell are painted in model order, so the later one lies on top.
    void Things(Picture& picture, int level, const Frame& frame) const {
        for (const ModelThing& thing : model_.things)
            if (thing.level == level)
                if (const Look* look = LookOf(thing.kind))
                    DrawThing(picture, *look, frame.left + thing.column * frame.cell, frame.top + thing.row * frame.cell, frame.cell);
    }
    // The centre pixel of a cell index, on `level`'s frame, or false when it lies on another.
    bool Centre(int cell, int level, const Frame& frame, float& x, float& y) const {
        const auto [cellLevel, column, row] = model_.CellOf(cell);
        if (cellLevel != level) return false;
        x = static_cast<float>(frame.left + column * frame.cell + frame.cell / 2);
        y = static_cast<float>(frame.top + row * frame.cell + frame.cell / 2);
        return true;
    }
    // The level's own route to its way on, else the world's walk where it crosses the level.
    void Route(Picture& picture, int level, const Frame& frame) const {
        // The empty test guards the index. The solver leaves a level's entry empty for galleries,
        // for levels it has no arrival cell for and for searches that gave up, and the next line
        // then falls back to the world's route.
        const std::vector<int>& own = solution_.levelRoutes.empty() ? solution_.route
                                                                     : solution_.levelRoutes[static_cast<std::size_t>(level)];
        const std::vector<int>& route = own.empty() ? solution_.route : own;
        for (std::size_t step = 1; step < route.size(); ++step) {
            float x0, y0, x1, y1;
            if (!Centre(route[step - 1], level, frame, x0, y0) || !Centre(route[step], level, frame, x1, y1)) continue;
            // Neighbouring cells are one cell apart, 16 pixels against a limit of 24 on a level
            // picture. Two cells apart gives 32 and is skipped, so a teleport within the level
            // leaves no false line across walls.
            if (std::abs(x1 - x0) + std::abs(y1 - y0) > static_cast<float>(frame.cell) * 1.5f) continue; // a jump, drawn as a link
            picture.Line(x0, y0, x1, y1, kRoute);
            // A second line one pixel down and right makes the route thicker than a link.
            picture.Line(x0 + 1, y0 + 1, x1 + 1, y1 + 1, kRoute);
        }
    }
    // Teleporters, stairs and drops: a line to a target on the same picture, else its name.
    void Links(Picture& picture, int level, const Frame& frame, const std::function<bool(int, float&, float&)>& place) const {
        for (const ModelThing& thing : model_.things) {
            if (thing.level != level || thing.target < 0) continue;
            float x0 = static_cast<float>(frame.left + thing.column * frame.cell + frame.cell / 2);
            float y0 = static_cast<float>(frame.top + thing.row * frame.cell + frame.cell / 2);
            float x1, y1;
            if (place(thing.target, x1, y1)) {
                picture.Line(x0, y0, x1, y1, kLink);
            } else {
                const int to = model_.CellOf(thing.target)[0];
                picture.Text(static_cast<int>(x0) + frame.cell / 2, static_cast<int>(y0) - 4,
                             "to " + model_.levels[static_cast<std::size_t>(to)].key, kLink, 1);
            }
        }
    }

private:
    const LevelModel& model_;
    const Solution& solution_;
};

} // namespace

// Stops at the first failure with `error` set; pictures written before that stay in the folder.
bool WriteLevelPictures(engine::World& world, const std::filesystem::path& folder, std::string& error) {
    if (!world.LoadSceneNow(kSolvedScene)) {
        error = fmt::format("the scene {} does not load", kSolvedScene);
        return false;
    }
    std::error_code made;
    // A folder that already exists is not an error here, so repeated runs write over the old
    // pictures.
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = fmt::format("cannot make {}: {}", folder.string(), made.message());
        return false;
    }
    const LevelModel model = LevelModel::Read(world);
    const Solution solution = SolveLevels(model);
    const Painter painter(model, solution);
    // Sixteen pixels for each look and for the four fixed swatches, plus 40 that cover the 28
    // above the legend and a margin below.
    const int legendHeight = 16 * (static_cast<int>(std::size(kLooks)) + 4) + 40;

    for (int level = 0; level < static_cast<int>(model.levels.size()); ++level) {
        const ModelLevel& each = model.levels[static_cast<std::size_t>(level)];
        const Frame frame{8, 28, 16};
        // The right side holds a 16-pixel gap and the legend; 300 only matters for levels under 2
        // cells wide. The height is the larger of map and legend, so a short level still shows
        // every entry.
        Picture picture(std::max(frame.left + each.width * frame.cell + 16 + kLegendWidth, 300),
                        std::max(frame.top + each.height * frame.cell + 8, legendHeight));
        picture.Text(8, 8, fmt::format("{} ({})", each.name, each.key), kText, 3);
        painter.Cells(picture, level, frame);
        painter.Things(picture, level, frame);
        painter.Route(picture, level, frame);
        painter.Links(picture, level, frame, [&](int cell, float& x, float& y) { return painter.Centre(cell, level, frame, x, y); });
        DrawLegend(picture, frame.left + each.width * frame.cell + 16, frame.top);
        // The key names the file, so two levels with the same key would overwrite each other.
        const std::filesystem::path file = folder / (each.key + ".png");
        if (!picture.Write(file)) {
            error = "cannot write " + file.string();
            return false;
        }
    }

    // The world: every level where the scene puts it, north up, 1 pixel a unit.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const ModelLevel& each : model.levels) {
        // Two opposite corner cells are enough for a level's extent, and min and max make their
        // order unimportant. CellCentre gives middles, so a cell size is added on each side to
        // take in the outer cells.
        for (const auto& corner : {each.cells->CellCentre(0, 0), each.cells->CellCentre(each.width - 1, each.height - 1)}) {
            minX = std::min(minX, corner.x - kCellSize);
            maxX = std::max(maxX, corner.x + kCellSize);
            minZ = std::min(minZ, corner.z - kCellSize);
            maxZ = std::max(maxZ, corner.z + kCellSize);
        }
    }
    // Levels are placed at one pixel a unit but drawn at this many pixels a cell, so the two agree
    // only while kCellSize is 4 units; otherwise levels would come out the wrong size for the
    // distances between them.
    constexpr int kWorldCell = 4;
    const int mapWidth = static_cast<int>(maxX - minX) + 16;
    const int mapHeight = static_cast<int>(maxZ - minZ) + 16;
    Picture picture(mapWidth + 16 + kLegendWidth, std::max(mapHeight + 28, legendHeight));
    picture.Text(8, 8, "the world", kText, 3);
    const auto frameOf = [&](const ModelLevel& each) {
        const engine::Vector3 origin = each.cells->CellCentre(0, 0);
        // Taking z from maxZ puts greater z higher up. Half a cell comes off because CellCentre is
        // a middle and a Frame starts at a corner: an origin 4 units east of minX gives left = 8 +
        // 4 - 2 = 10.
        return Frame{8 + static_cast<int>(origin.x - minX) - kWorldCell / 2, 28 + static_cast<int>(maxZ - origin.z) - kWorldCell / 2, kWorldCell};
    };
    for (int level = 0; level < static_cast<int>(model.levels.size()); ++level) {
        const Frame frame = frameOf(model.levels[static_cast<std::size_t>(level)]);
        painter.Cells(picture, level, frame);
        painter.Things(picture, level, frame);
        painter.Route(picture, level, frame);
    }
    // A second pass, because links and names run across other levels; drawn in the first, they
    // would be covered by the cells of levels painted later.
    for (int level = 0; level < static_cast<int>(model.levels.size()); ++level) {
        const ModelLevel& each = model.levels[static_cast<std::size_t>(level)];
        const Frame frame = frameOf(each);
        painter.Links(picture, level, frame, [&](int cell, float& x, float& y) {
            const int to = model.CellOf(cell)[0];
            // Asks for the target in the frame of its own level, so Centre succeeds and a line is
            // drawn even between levels, never the "to" label.
            return painter.Centre(cell, to, frameOf(model.levels[static_cast<std::size_t>(to)]), x, y);
        });
        picture.Text(frame.left, frame.top - 8, each.key, kText, 1);
    }
    DrawLegend(picture, mapWidth + 16, 28);
    const std::filesystem::path file = folder / "world.png";
    if (!picture.Write(file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace game
