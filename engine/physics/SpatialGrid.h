#pragma once
// A uniform grid of cubic cells (4 units, one dungeon cell) holding collider slots, so queries
// look only at nearby colliders. A slot is listed in every cell its bounds touch; slots whose
// bounds span too many cells (a floor under a whole level), or lie far outside the box of cells
// in use, go on one list every query reads. Cells are kept in blocks of 4×4×4, made when a slot
// first lands in one: a world of levels far apart (and pits far below them) spans a box of over a
// million cells of which a few percent hold anything.

#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct CellRange {
    glm::ivec3 min{0, 0, 0};
    glm::ivec3 max{-1, -1, -1}; // empty until binned
    bool oversized = false;
    // Holds no cell: the bounds were not numbers (NaN or infinite), or nothing was binned yet.
    bool Empty() const { return !oversized && (min.x > max.x || min.y > max.y || min.z > max.z); }
    bool operator==(const CellRange&) const = default;
};

class SpatialGrid {
public:
    static constexpr float kCellSize = 4;
    static constexpr int kMaxCellsPerSlot = 64;
    static constexpr std::int64_t kMaxCells = 1 << 23; // the box of cells grows no larger

    // Empty for bounds that are not finite: such a slot is listed in no cell and on no list.
    CellRange RangeOf(const Bounds& bounds) const;
    // May turn the range oversized when the grid cannot grow to hold it; an empty range lists nothing.
    void Insert(std::uint32_t slot, CellRange& range);
    void Remove(std::uint32_t slot, const CellRange& range);

    // Calls visit(slot) for every slot listed in a cell the bounds touch, and every oversized
    // slot; a slot may be visited more than once.
    template <class Visit> void ForEachNear(const Bounds& bounds, Visit&& visit) const;

    // Walks the cells a ray crosses, in order, up to maxDistance (clipped to where cells are in
    // use): visit(slots, enterDistance) for each cell that holds slots; visit returns false to stop.
    template <class Visit>
    void ForEachAlongRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                         Visit&& visit) const;

    const std::vector<std::uint32_t>& Oversized() const { return oversized_; }

    // How many blocks of cells hold storage (for the memory figures and their test).
    std::size_t BlocksInUse() const;

private:
    static constexpr int kBlockShift = 2; // blocks of 4 cells a side
    static constexpr int kBlockSide = 1 << kBlockShift;
    using Slots = std::vector<std::uint32_t>;
    struct Block {
        std::array<Slots, kBlockSide * kBlockSide * kBlockSide> cells;
    };
    static glm::ivec3 BlockOf(const glm::ivec3& cell) { return cell >> kBlockShift; }
    static std::size_t InBlock(int x, int y, int z) {
        constexpr int mask = kBlockSide - 1;
        return static_cast<std::size_t>((x & mask) | (y & mask) << kBlockShift | (z & mask) << (2 * kBlockShift));
    }
    std::size_t BlockIndex(const glm::ivec3& block) const {
        return (static_cast<std::size_t>(block.z - blockMin_.z) * static_cast<std::size_t>(blockExtent_.y) +
                static_cast<std::size_t>(block.y - blockMin_.y)) *
                   static_cast<std::size_t>(blockExtent_.x) +
               static_cast<std::size_t>(block.x - blockMin_.x);
    }
    // Null for a cell that holds nothing.
    const Slots* Cell(int x, int y, int z) const {
        const Block* block = blocks_[BlockIndex(BlockOf({x, y, z}))].get();
        if (!block) return nullptr;
        const Slots& slots = block->cells[InBlock(x, y, z)];
        return slots.empty() ? nullptr : &slots;
    }
    Slots& CellToFill(int x, int y, int z);
    bool Grow(const CellRange& range);

    std::vector<std::unique_ptr<Block>> blocks_; // over blockMin_.. (blockExtent_ blocks), null when unused
    glm::ivec3 blockMin_{0, 0, 0};
    glm::ivec3 blockExtent_{0, 0, 0};
    std::vector<std::uint32_t> oversized_;
    // The box of cells in use, so a ray of unlimited length stops where the world ends.
    glm::ivec3 usedMin_{0, 0, 0};
    glm::ivec3 usedMax_{-1, -1, -1};
};

template <class Visit> void SpatialGrid::ForEachNear(const Bounds& bounds, Visit&& visit) const {
    for (std::uint32_t slot : oversized_)
        visit(slot);
    const CellRange range = RangeOf(bounds);
    const glm::ivec3 low = glm::max(range.min, usedMin_), high = glm::min(range.max, usedMax_);
    for (int x = low.x; x <= high.x; ++x)
        for (int y = low.y; y <= high.y; ++y)
            for (int z = low.z; z <= high.z; ++z)
                if (const auto* slots = Cell(x, y, z))
                    for (std::uint32_t slot : *slots)
                        visit(slot);
}

template <class Visit>
void SpatialGrid::ForEachAlongRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  Visit&& visit) const {
    if (usedMin_.x > usedMax_.x) return;
    // Clip the ray to the box of cells in use.
    const Vector3 low = Vector3(usedMin_) * kCellSize, high = Vector3(usedMax_ + 1) * kCellSize;
    float start = 0, end = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0) {
            if (origin[i] < low[i] || origin[i] > high[i]) return;
            continue;
        }
        float near = (low[i] - origin[i]) / direction[i], far = (high[i] - origin[i]) / direction[i];
        if (near > far) std::swap(near, far);
        start = std::max(start, near);
        end = std::min(end, far);
    }
    if (start > end) return;

    // Amanatides and Woo's cell walk from the clipped start.
    const Vector3 entry = origin + direction * start;
    glm::ivec3 cell, step;
    Vector3 nextCrossing, crossingStep;
    for (int i = 0; i < 3; ++i) {
        cell[i] = static_cast<int>(std::floor(entry[i] / kCellSize));
        cell[i] = std::clamp(cell[i], usedMin_[i], usedMax_[i]);
        if (direction[i] > 0) {
            step[i] = 1;
            nextCrossing[i] = (static_cast<float>(cell[i] + 1) * kCellSize - origin[i]) / direction[i];
            crossingStep[i] = kCellSize / direction[i];
        } else if (direction[i] < 0) {
            step[i] = -1;
            nextCrossing[i] = (static_cast<float>(cell[i]) * kCellSize - origin[i]) / direction[i];
            crossingStep[i] = -kCellSize / direction[i];
        } else {
            step[i] = 0;
            nextCrossing[i] = kInfiniteDistance;
            crossingStep[i] = kInfiniteDistance;
        }
    }
    float enter = start;
    for (;;) {
        if (const auto* slots = Cell(cell.x, cell.y, cell.z))
            if (!visit(*slots, enter)) return;
        int axis = 0;
        if (nextCrossing[1] < nextCrossing[axis]) axis = 1;
        if (nextCrossing[2] < nextCrossing[axis]) axis = 2;
        enter = nextCrossing[axis];
        if (enter > end) return;
        cell[axis] += step[axis];
        if (cell[axis] < usedMin_[axis] || cell[axis] > usedMax_[axis]) return;
        nextCrossing[axis] += crossingStep[axis];
    }
}

} // namespace engine
