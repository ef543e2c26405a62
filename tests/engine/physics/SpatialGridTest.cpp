// The collider grid holds whatever bounds it is handed without undefined arithmetic.
#include "engine/physics/SpatialGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using engine::Bounds;
using engine::CellRange;
using engine::SpatialGrid;

namespace {

std::vector<std::uint32_t> Near(const SpatialGrid& grid, const Bounds& bounds) {
    std::vector<std::uint32_t> found;
    grid.ForEachNear(bounds, [&](std::uint32_t slot) { found.push_back(slot); });
    return found;
}

} // namespace

// Bounds made of NaN or infinities (a broken scale in a save) are listed nowhere, and the slots
// beside them are still found.
TEST(SpatialGrid, RefusesBoundsThatAreNotFinite) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const Bounds cell{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        const char* what;
        Bounds bounds;
    };
    const Case cases[] = {
        {"NaN corner", {{nan, 0, 0}, {1, 1, 1}}},
        {"all NaN", {{nan, nan, nan}, {nan, nan, nan}}},
        {"infinite size", {{-inf, 0, 0}, {inf, 1, 1}}},
        {"infinite far corner", {{0, 0, 0}, {1, 1, inf}}},
        {"turned inside out", {{1, 1, 1}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpatialGrid grid;
        CellRange good = grid.RangeOf(cell);
        grid.Insert(1, good);
        CellRange bad = grid.RangeOf(c.bounds);
        EXPECT_TRUE(bad.Empty());
        grid.Insert(2, bad);
        EXPECT_TRUE(grid.Oversized().empty());
        EXPECT_EQ(Near(grid, cell), std::vector<std::uint32_t>{1});
        EXPECT_EQ(Near(grid, c.bounds), std::vector<std::uint32_t>{});
        grid.Remove(2, bad);
        grid.Remove(1, good);
        EXPECT_EQ(Near(grid, cell), std::vector<std::uint32_t>{});
    }
}

// Levels far apart (and pit bottoms far below them) make a box of cells that is mostly empty:
// only blocks that hold a slot take memory, and slots stay where they were put as the box grows
// in every direction, across block edges and below zero.
TEST(SpatialGrid, KeepsFarApartSlotsInFewBlocks) {
    struct Place {
        std::uint32_t slot;
        Bounds bounds;
    };
    const Place places[] = {
        {1, {{0.5f, 0.5f, 0.5f}, {1, 1, 1}}},
        {2, {{-401, -0.5f, -3}, {-399, 3, -1}}},      // across a block edge, below zero
        {3, {{600, 1, 400}, {601, 2, 401}}},
        {4, {{-380, -112, 200}, {-379, -111, 201}}},  // far below
        {5, {{15.5f, 15.5f, 15.5f}, {16.5f, 16.5f, 16.5f}}}, // eight cells round the corner of eight blocks
        {6, {{15.9f, 0, 0}, {16.1f, 0.5f, 0.5f}}},           // two cells in two of those blocks
    };
    SpatialGrid grid;
    for (const Place& place : places) {
        CellRange range = grid.RangeOf(place.bounds);
        grid.Insert(place.slot, range);
        ASSERT_FALSE(range.oversized);
    }
    for (const Place& place : places) {
        SCOPED_TRACE(place.slot);
        auto found = Near(grid, place.bounds);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        EXPECT_EQ(found, std::vector<std::uint32_t>{place.slot});
    }
    // Blocks of 4 cells (16 units) a side: 1 for slot 1, 4 for slot 2, 1 each for 3 and 4, 8 for
    // slot 5 of which slot 1's is one, none new for slot 6.
    EXPECT_EQ(grid.BlocksInUse(), 14u);

    // A ray along the row of slot 3 meets it (the walk crosses hundreds of empty cells and blocks).
    std::vector<std::uint32_t> hit;
    grid.ForEachAlongRay({-500, 1.5f, 400.5f}, {1, 0, 0}, 2000, [&](const std::vector<std::uint32_t>& slots, float) {
        hit.insert(hit.end(), slots.begin(), slots.end());
        return true;
    });
    EXPECT_EQ(hit, std::vector<std::uint32_t>{3});

    for (const Place& place : places) {
        CellRange range = grid.RangeOf(place.bounds);
        grid.Remove(place.slot, range);
        EXPECT_EQ(Near(grid, place.bounds), std::vector<std::uint32_t>{});
    }
}
