/*
 * Files slot numbers under the grid cells their bounds touch, so a query can look up nearby slots
 * instead of reading them all. A caller turns bounds into a CellRange, passes it to Insert, and
 * must later give Remove that same range as Insert left it. Insert has Grow stretch the box of
 * cells first, because block lookups check no limits of their own. The box and its blocks do not
 * shrink when slots leave.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Floors each corner to a cell number, both ends included: x from -1 to 5 gives cells -1 to 1, and
// an upper edge exactly at 4 still touches cell 1.
CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    CellRange range;
    // Bounds that are not numbers stand nowhere: the range stays empty and the slot is listed nowhere.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(bounds.min[i]) || !std::isfinite(bounds.max[i]) || bounds.min[i] > bounds.max[i])
            return range;
    // Clamped so that far-off bounds still convert to cell numbers; such bounds end up oversized.
    constexpr float kLimit = kCellSize * static_cast<float>(1 << 19);
    for (int i = 0; i < 3; ++i) {
        const float low = std::clamp(bounds.min[i], -kLimit, kLimit),
                    high = std::clamp(bounds.max[i], -kLimit, kLimit);
        range.min[i] = static_cast<int>(std::floor(low / kCellSize));
        range.max[i] = static_cast<int>(std::floor(high / kCellSize));
    }
    // 64-bit, because clamped bounds can span about a million cells on each axis and the product
    // would overflow an int. A span of 4×4×4 makes 64 cells and is still listed cell by cell.
    const glm::i64vec3 span = glm::i64vec3(range.max - range.min) + glm::i64vec3(1);
    range.oversized = span.x * span.y * span.z > kMaxCellsPerSlot;
    return range;
}

bool SpatialGrid::Grow(const CellRange& range) {
    if (range.Empty()) return false;
    const bool empty = usedMin_.x > usedMax_.x;
    if (!empty && glm::all(glm::greaterThanEqual(range.min, usedMin_)) &&
        glm::all(glm::lessThanEqual(range.max, usedMax_)))
        return true;
    // Grow with a margin, so a level loaded object by object re-lays the blocks only a few times.
    const glm::ivec3 margin(8, 2, 8);
    // A first range of just cell (0, 0, 0) gives a box from (-8, -2, -8) to (8, 2, 8), 1445 cells.
    // Later boxes contain the old one, so filled cells stay inside.
    const glm::ivec3 low = empty ? range.min - margin : glm::min(usedMin_, range.min - margin);
    const glm::ivec3 high = empty ? range.max + margin : glm::max(usedMax_, range.max + margin);
    const glm::i64vec3 extent = glm::i64vec3(high - low) + glm::i64vec3(1);
    if (extent.x * extent.y * extent.z > kMaxCells) return false;

    const glm::ivec3 newBlockMin = BlockOf(low);
    const glm::ivec3 newBlockExtent = BlockOf(high) - newBlockMin + glm::ivec3(1);
    std::vector<std::unique_ptr<Block>> blocks(static_cast<std::size_t>(newBlockExtent.x) *
                                               static_cast<std::size_t>(newBlockExtent.y) *
                                               static_cast<std::size_t>(newBlockExtent.z));
    std::vector<std::unique_ptr<Block>> old = std::move(blocks_);
    const glm::ivec3 oldBlockMin = blockMin_, oldBlockExtent = blockExtent_;
    // BlockIndex reads these two members, so they must hold the new layout before the loop below
    // moves the old blocks over. The loop runs x fastest, then y, then z, which is the order of
    // the old indices.
    blockMin_ = newBlockMin;
    blockExtent_ = newBlockExtent;
    blocks_ = std::move(blocks);
    std::size_t from = 0;
    for (int z = 0; z < oldBlockExtent.z; ++z)
        for (int y = 0; y < oldBlockExtent.y; ++y)
            for (int x = 0; x < oldBlockExtent.x; ++x, ++from)
                if (old[from]) blocks_[BlockIndex(oldBlockMin + glm::ivec3(x, y, z))] = std::move(old[from]);
    usedMin_ = low;
    usedMax_ = high;
    return true;
}

// The cell must lie in the box Grow accepted. Negative cells work too: x = -1 falls in block -1 at
// place 3.
SpatialGrid::Slots& SpatialGrid::CellToFill(int x, int y, int z) {
    std::unique_ptr<Block>& block = blocks_[BlockIndex(BlockOf({x, y, z}))];
    if (!block) block = std::make_unique<Block>();
    return block->cells[InBlock(x, y, z)];
}

// Blocks that Remove has emptied still count, as they keep their storage.
std::size_t SpatialGrid::BlocksInUse() const {
    return static_cast<std::size_t>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const auto& block) { return block != nullptr; }));
}

void SpatialGrid::Insert(std::uint32_t slot, CellRange& range) {
    if (range.Empty()) return;
    if (!range.oversized && !Grow(range)) range.oversized = true;
    if (range.oversized) {
        oversized_.push_back(slot);
        return;
    }
    for (int x = range.min.x; x <= range.max.x; ++x)
        for (int y = range.min.y; y <= range.max.y; ++y)
            for (int z = range.min.z; z <= range.max.z; ++z)
                CellToFill(x, y, z).push_back(slot);
}

void SpatialGrid::Remove(std::uint32_t slot, const CellRange& range) {
    if (range.Empty()) return;
    // Fills the gap with the last entry, so lists keep no order. One call drops one entry.
    auto drop = [slot](std::vector<std::uint32_t>& slots) {
        auto it = std::find(slots.begin(), slots.end(), slot);
        if (it == slots.end()) return;
        *it = slots.back();
        slots.pop_back();
    };
    if (range.oversized) {
        drop(oversized_);
        return;
    }
    for (int x = range.min.x; x <= range.max.x; ++x)
        for (int y = range.min.y; y <= range.max.y; ++y)
            for (int z = range.min.z; z <= range.max.z; ++z)
                if (Block* block = blocks_[BlockIndex(BlockOf({x, y, z}))].get())
                    drop(block->cells[InBlock(x, y, z)]);
}

} // namespace engine
