// The collider grid holds whatever bounds it is handed without undefined arithmetic, and finds
// what it lists however large the bounds asked about.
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

// Bounds far larger than what is listed (a collider scaled up in a damaged save) find the same
// slots as a small query would in their cells, through slots added, removed and moved.
TEST(SpatialGrid, AQueryOverMoreCellsThanSlotsFindsEveryListedSlot) {
    const auto at = [](float x, float z) { return Bounds{{x, 0, z}, {x + 1, 1, z + 1}}; };
    const Bounds everything{{-1000, -10, -1000}, {1000, 10, 1000}};
    SpatialGrid grid;
    std::vector<CellRange> ranges(10);
    const auto place = [&](std::uint32_t slot, const Bounds& bounds) {
        ranges[slot] = grid.RangeOf(bounds);
        grid.Insert(slot, ranges[slot]);
    };
    const auto found = [&](const Bounds& bounds) {
        std::vector<std::uint32_t> slots = Near(grid, bounds);
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
        return slots;
    };
    place(1, at(0, 0));
    place(2, at(40, 0));
    place(3, at(0, 80));
    place(4, {{100, 0, 100}, {107, 1, 107}}); // in several cells
    place(9, {{-500, 0, -500}, {500, 1, 500}}); // oversized
    EXPECT_EQ(found(everything), (std::vector<std::uint32_t>{1, 2, 3, 4, 9}));
    EXPECT_EQ(found(at(0, 0)), (std::vector<std::uint32_t>{1, 9}));

    grid.Remove(2, ranges[2]);
    grid.Remove(4, ranges[4]);
    place(4, at(40, 4));
    EXPECT_EQ(found(everything), (std::vector<std::uint32_t>{1, 3, 4, 9}));
    grid.Remove(1, ranges[1]);
    grid.Remove(3, ranges[3]);
    EXPECT_EQ(found(everything), (std::vector<std::uint32_t>{4, 9}));
    EXPECT_EQ(found(at(40, 4)), (std::vector<std::uint32_t>{4, 9}));
}
