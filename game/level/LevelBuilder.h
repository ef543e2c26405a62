#pragma once
// Levels are drawn as text: a grid of cells plus the things placed on it. The builder turns a
// level file into the objects of the scene: a wall where a wall cell touches an open one, floor
// and ceiling under and over every open cell (all three marked static: they never move), and an
// instance of each placed template. Every
// placed thing gets a fixed, readable id from its level, cell and template ("level1-3-4-Door"),
// and a name of its own among the level's things: a second one of the same name without a
// "name" is named after its cell ("Door 3,4").
//
//   name Level 1            the level's title
//   tile # LevelWall        cells drawn with CHAR are walls, built from TEMPLATE
//   floor LevelFloor        template under every open cell ("none" for no floor)
//   ceiling LevelCeiling    template over every open cell ("none" for open sky)
//   map                     rows of cells, north at the top: '.' open, ' ' solid rock,
//   #####                   a tile char a wall, any other char an open cell with a marker
//   #H.D#
//   #####
//   end
//   place H Hero {"rotation": [0, 90, 0]}   a template at every cell marked H (JSON optional:
//   place 3,1 Door {"set": {...}}           "name", "rotation", "active", "set"); or at col,row
//   place 5,2 PlateDoor {"cells": {"Plate 1": "4,5"}}   a part of a multi-part thing on a cell
//                                           of its own: the named child stands on that cell
//
// floor and ceiling are required, and name, floor and ceiling each come once. Map rows are
// never empty (a row of spaces is solid rock); a cell's numbers are whole digits; a template is
// placed on a cell at most once.
//
// Cells are 4 units; column c, row r (from the top) stands at x = 4c, z = 4 × (rows − 1 − r) in
// the level's own space; the scene places the level.

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Content;
}

namespace game {

inline constexpr float kCellSize = 4;

// The objects of one level, or every mistake found, one a line, each naming the file, the line
// and (where there is one) the cell.
engine::Result<nlohmann::json> BuildLevel(const std::string& fileName, const std::string& levelKey,
                                          const std::string& text);

// Placed things whose template carries a SaveableEntity take their fixed id as its save ID
// ("set": {"SaveableEntity.m_ID": id}), unless the placement sets one itself.
void GiveSaveIds(nlohmann::json& objects, const engine::Content& content);

// Lets scenes say {"generate": "Level", "file": "levels/level1.level", "position": [...]}. The
// level's objects come with "Cells", whose LevelCells says which cells are open.
void AddLevelGenerator(engine::Content& content);

} // namespace game
