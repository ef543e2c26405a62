/*
 * Ties world points to the cells of a drawn level map and back. A point goes through the inverse
 * of the component's transform into map space, is rounded to a column and row, and is looked up in
 * the rows; the centre takes the reverse path. The world-wide search asks each map in turn and
 * prefers an open cell over a closed one. Placing a thing uses that search only when the new
 * copy's name is already taken beside it.
 */
#include "game/level/LevelCells.h"

#include "engine/core/World.h"
#include "engine/data/ValueText.h"
#include "game/level/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace game {

std::optional<LevelCells::Cell> LevelCells::NearestCell(const engine::Vector3& worldPoint) const {
    const engine::Vector3 local = transform().InverseTransformPoint(worldPoint);
    // A point far past any map (or not a number) lies on no cell; rounding it would overflow.
    constexpr float kFarthest = 1e6f;
    // Written as a negated "less than" because comparisons with NaN are false, so a NaN coordinate
    // ends here too.
    if (!(std::fabs(local.x) < kFarthest && std::fabs(local.z) < kFarthest)) return std::nullopt;
    const int column = static_cast<int>(std::lround(local.x / kCellSize));
    // Rows count from the north but z grows northward, hence the flip: with 10 rows, local z = 9
    // rounds to 2 and gives row 9 - 2 = 7.
    const int row = static_cast<int>(rows.size()) - 1 - static_cast<int>(std::lround(local.z / kCellSize));
    std::size_t widest = 0;
    for (const std::string& line : rows)
        widest = std::max(widest, line.size());
    // The widest row bounds the map, so a column past the end of a shorter row still gives a cell,
    // of rock.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= static_cast<int>(widest))
        return std::nullopt;
    const std::string& line = rows[static_cast<std::size_t>(row)];
    Cell cell;
    cell.column = column;
    cell.row = row;
    cell.kind =
        static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : kRock;
    cell.centre = CellCentre(column, row);
    // A borrowed pointer: the cell must not outlive this component.
    cell.level = this;
    return cell;
}

engine::Vector3 LevelCells::CellCentre(int column, int row) const {
    const float rowFromSouth = static_cast<float>(static_cast<int>(rows.size()) - 1 - row);
    return transform().TransformPoint({kCellSize * static_cast<float>(column), 0, kCellSize * rowFromSouth});
}

std::string LevelCells::LevelKey() const {
    return file.empty() ? LevelName() : std::filesystem::path(file).stem().string();
}

std::string LevelCells::LevelName() const {
    return LevelObject().Name();
}

const engine::GameObject& LevelCells::LevelObject() const {
    const engine::GameObject* level = gameObject().Parent();
    return level ? *level : gameObject();
}

engine::Result<LevelCells::Cell> FindOpenCell(const engine::World& world, const engine::Vector3& worldPoint) {
    std::optional<engine::Failure> closed;
    for (const LevelCells* level : world.FindObjectsOfType<LevelCells>()) {
        const std::optional<LevelCells::Cell> cell = level->NearestCell(worldPoint);
        if (!cell) continue;
        if (cell->kind == LevelCells::kOpen) return *cell;
        // Only the first closed cell is kept for the message; the search goes on, since a later
        // level may have an open cell at the same point.
        if (!closed)
            closed = engine::Fail(fmt::format("cell {},{} of {} is {}", cell->column, cell->row,
                                              level->LevelName(),
                                              cell->kind == LevelCells::kWall ? "a wall" : "solid rock"));
    }
    if (closed) return *closed;
    return engine::Fail(fmt::format("({}, {}) is off every level", engine::ToText(worldPoint.x),
                                    engine::ToText(worldPoint.z)));
}

namespace {

bool NameTakenBeside(const engine::World& world, const engine::GameObject& copy, const std::string& name) {
    const auto takenBy = [&](const engine::GameObject& other) {
        return &other != &copy && other.Name() == name;
    };
    // A copy without a parent has the world's other roots as its neighbours.
    if (const engine::GameObject* parent = copy.Parent())
        return std::ranges::any_of(parent->Children(), [&](const auto& child) { return takenBy(*child); });
    return std::ranges::any_of(world.Roots(), [&](const auto& root) { return takenBy(*root); });
}

} // namespace

engine::GameObject* PlaceInDungeon(engine::World& world, const std::string& templateName,
                                   const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::GameObject* copy = world.Instantiate(templateName, position, rotation);
    if (!copy || !NameTakenBeside(world, *copy, copy->Name())) return copy;
    const engine::Result<LevelCells::Cell> cell = FindOpenCell(world, position);
    // Off every open cell there are no numbers to add, so the taken name stays as the base and the
    // loop below moves on to "#2".
    const std::string named =
        cell ? fmt::format("{} {},{}", copy->Name(), cell->column, cell->row) : copy->Name();
    std::string name = named;
    for (int count = 2; NameTakenBeside(world, *copy, name); ++count)
        name = fmt::format("{} #{}", named, count);
    copy->SetName(name);
    return copy;
}

} // namespace game
