// How the atlas stacks tile layers and where it may cut them from a sheet. The atlas keeps straight
// alpha, as the renderer blends it: a half-covered white pixel must stay white, not turn grey.
#include "tools/atlas/Pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Checks two helpers of the atlas tool against tables of cases: BlendOver, which lays one RGBA
// pixel over another, and RectangleInside, which decides whether a rectangle lies wholly on a
// sheet.
struct BlendCase {
    const char* what;
    Pixel from, onto, expected;
};

// Half red over half blue: the blue keeps 128 × 127/255 ≈ 63.75 of its alpha, so the total is
// about 191.75, stored as 192. Red is 255 × 128/191.75 ≈ 170 and blue 255 × 63.75/191.75 ≈ 85.
constexpr BlendCase kBlends[]{
    {"opaque over anything", {10, 20, 30, 255}, {200, 100, 50, 128}, {10, 20, 30, 255}},
    {"half white over nothing", {255, 255, 255, 128}, {0, 0, 0, 0}, {255, 255, 255, 128}},
    {"half white over opaque black", {255, 255, 255, 128}, {0, 0, 0, 255}, {128, 128, 128, 255}},
    {"half red over half blue", {255, 0, 0, 128}, {0, 0, 255, 128}, {170, 0, 85, 192}},
    {"nothing over a colour", {255, 255, 255, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
    {"nothing over nothing", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST(AtlasPixelsTest, BlendOverKeepsStraightAlpha) {
    for (const BlendCase& test : kBlends) {
        SCOPED_TRACE(test.what);
        // BlendOver writes its result into the lower pixel, so it needs a copy of the constant
        // row.
        Pixel onto = test.onto;
        atlas::BlendOver(test.from.data(), onto.data());
        EXPECT_EQ(onto, test.expected);
    }
}

struct RectangleCase {
    int x, y, width, height;
    bool inside;
};

// On the sheet of 64, 32 + 32 just fits and 33 + 32 = 65 does not. In the INT_MAX rows, adding
// position and size would overflow an int, so the check must refuse them without relying on that
// sum.
constexpr RectangleCase kRectangles[]{
    {0, 0, 32, 32, true},
    {32, 32, 32, 32, true},
    {33, 0, 32, 32, false},
    {0, 40, 32, 32, false},
    {INT_MAX, 0, 32, 32, false},
    {0, INT_MAX, 32, 32, false},
    {INT_MAX - 16, 0, 32, 32, false},
    {-1, 0, 32, 32, false},
    {0, 0, 65, 1, false},
};

TEST(AtlasPixelsTest, RectangleInsideRefusesEveryRectanglePastTheSheet) {
    constexpr int kSheetSize = 64;
    for (const RectangleCase& test : kRectangles) {
        SCOPED_TRACE(testing::Message()
                     << test.x << " " << test.y << " " << test.width << " " << test.height);
        EXPECT_EQ(atlas::RectangleInside(test.x, test.y, test.width, test.height, kSheetSize, kSheetSize),
                  test.inside);
    }
}

} // namespace
