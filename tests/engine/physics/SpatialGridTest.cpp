// The collider grid holds whatever bounds it is handed without undefined arithmetic.
#include "engine/physics/SpatialGrid.h"

#include <gtest/gtest.h>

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
