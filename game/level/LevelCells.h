#pragma once
// What each cell of a built level is, for questions asked while playing ("can the hero stand
// here?"). The level builder puts one on an object at the level's origin, holding the map as drawn
// reduced to open cells, walls and solid rock. Cells are numbered as in the level file (column from
// the west, row from the north) and kCellSize apart.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/data/FieldTable.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

class LevelCells : public engine::Component {
public:
    static constexpr char kOpen = '.';
    static constexpr char kWall = '#';
    static constexpr char kRock = ' ';

    // One text per map row, north first, one character a cell: kOpen, kWall or kRock. Past the end
    // of a short row is solid rock.
    std::vector<std::string> rows;
    // The level file below the content folder ("levels/level1.level"), for messages.
    std::string file;

    static void DeclareFields(engine::FieldTable<LevelCells>& table) {
        table.Field("rows", &LevelCells::rows).Field("file", &LevelCells::file);
    }

    struct Cell {
        int column = 0;
        int row = 0;
        char kind = kRock;
        engine::Vector3 centre{0, 0, 0}; // in the world, on the level's floor
        const LevelCells* level = nullptr; // the level the cell is of
    };
    // The cell whose centre is nearest to a world point (its height aside), or nothing when that
    // cell lies outside the map.
    std::optional<Cell> NearestCell(const engine::Vector3& worldPoint) const;
    // The level's name for messages: the name of the object holding the level.
    std::string LevelName() const;
    // The object holding the level and everything placed on it (this one's parent), or this
    // one's own object for a map standing alone.
    const engine::GameObject& LevelObject() const;
    // The level's short key: its file's name without folder and ending ("level1"), or its name.
    std::string LevelKey() const;
    // The world centre of cell (column, row) on the level's floor.
    engine::Vector3 CellCentre(int column, int row) const;
};

// The open cell nearest to a world point, on whichever level has it; else an error naming the
// wall or solid-rock cell, or saying the point is off every level.
engine::Result<LevelCells::Cell> FindOpenCell(const engine::World& world, const engine::Vector3& worldPoint);

// Anything made in the dungeon while playing (loot, an enemy's drop, an item dropped from the
// bag): a copy of the template at the point, as World::Instantiate makes it, named apart from the
// things beside it: copies of one template side by side would be one path for a script's click
// or the playing bot, which then reaches only the first. The first keeps "Item10World(Clone)";
// one whose name is taken is named after its level cell, "Item10World(Clone) 7,31", and
// counted on where that is taken too ("Item10World(Clone) 7,31 #2"). A save keeps the name.
engine::GameObject* PlaceInDungeon(engine::World& world, const std::string& templateName,
                                   const engine::Vector3& position, const engine::Quaternion& rotation);

} // namespace game
