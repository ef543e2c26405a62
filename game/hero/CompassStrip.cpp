/*
 * Paints the compass texture pixel by pixel: a background, ticks along the bottom edge, then the
 * letters above them. ColumnOf turns a direction into a column, and DrawGlyph centres a letter
 * there, wrapping round the edge so that the strip can repeat without a seam.
 */
#include "game/hero/CompassStrip.h"

#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"

#include <array>

namespace game {
namespace {

constexpr int kWidth = 360; // a pixel a degree, drawn one to one on the HUD
constexpr int kHeight = 32;
constexpr int kLetterScale = 2;

// 5 × 7 letters, top row first.
using Glyph = std::array<const char*, 7>;
constexpr Glyph kNorth{"X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"};
constexpr Glyph kEast{"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"};
constexpr Glyph kSouth{".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."};
constexpr Glyph kWest{"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "XX.XX", "X...X"};

// Texture column of a direction: north in the middle, east a quarter to the right.
int ColumnOf(int degrees) {
    // 0 degrees gives column 180 and 90 gives 270, while 180 wraps round to 0 and 270 gives 90.
    return ((degrees + 180) % 360) * kWidth / 360;
}

void DrawGlyph(engine::Texture& strip, const Glyph& glyph, int centreColumn, const engine::Color& color) {
    const int left = centreColumn - 5 * kLetterScale / 2;
    // The 14 pixel rows of a letter run from 26 down to 13, clear of the ticks, which reach row 7
    // at most.
    const int top = kHeight - 6; // rows run bottom-up
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column) {
            if (glyph[static_cast<std::size_t>(row)][column] != 'X') continue;
            for (int dy = 0; dy < kLetterScale; ++dy)
                for (int dx = 0; dx < kLetterScale; ++dx) {
                    // South is centred on column 0, so its letter starts at -5. Adding kWidth
                    // before the remainder turns that into 355 instead of a negative column.
                    const int x = (left + column * kLetterScale + dx + kWidth) % kWidth;
                    strip.SetPixel(x, top - row * kLetterScale - dy, color);
                }
        }
}

} // namespace

void MakeCompassStrip(engine::World& world, const std::string& name) {
    auto& textures = world.System<engine::TextureLibrary>();
    if (name.empty() || textures.Find(name)) return;
    engine::Texture& strip = textures.Create(name, kWidth, kHeight);
    strip.Fill({0.05f, 0.04f, 0.04f, 0.55f});
    const engine::Color ink{0.93f, 0.86f, 0.68f, 1};
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const int length = degrees % 45 == 0 ? 8 : 4;
        for (int y = 0; y < length; ++y)
            strip.SetPixel(ColumnOf(degrees), y, ink);
    }
    DrawGlyph(strip, kNorth, ColumnOf(0), {0.9f, 0.2f, 0.15f, 1});
    DrawGlyph(strip, kEast, ColumnOf(90), ink);
    DrawGlyph(strip, kSouth, ColumnOf(180), ink);
    DrawGlyph(strip, kWest, ColumnOf(270), ink);
    strip.Apply();
}

} // namespace game
