// Levels drawn as text become walls, floors, ceilings and placed things, and a level with a
// mistake is refused with every mistake named by file, line and cell.

#include "game/level/LevelBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

using nlohmann::json;

namespace {

// A 5 by 3 map with cells counted from 0 at the top left, so H is cell 1,1 and D is cell 3,1. A
// place line names its spot either by a marker on the map or by COL,ROW, and two things may share
// a cell, as the torch and banner do on 2,1.
const char* kCorridor = R"(name Test Level
tile # Wall
floor Floor
ceiling none

map
#####
#H.D#
#####
end
place H Hero {"rotation": [0, 90, 0]}
place D Door
place 2,1 Torch {"name": "Middle Torch"}
place 2,1 Banner
)";

// Returns the first object of that name, or null if there is none; an object without a name counts
// as "" and is passed over. The pointer leads into `objects`, so it is good only while that JSON
// lives unchanged.
const json* FindNamed(const json& objects, const std::string& name) {
    for (const json& object : objects)
        if (object.value("name", "") == name) return &object;
    return nullptr;
}

TEST(LevelBuilder, BuildsWallsWhereTheyTouchOpenCellsAndFloorsUnderOpenCells) {
    const engine::Result<json> built = game::BuildLevel("corridor.level", "corridor", kCorridor);
    ASSERT_TRUE(built) << built.error;
    const json& objects = *built;

    int walls = 0;
    int floors = 0;
    // Each comparison adds 0 or 1. Reading a missing key from a const JSON object is undefined, so
    // the loop relies on each built object having a template.
    for (const json& object : objects) {
        walls += object["template"] == "Wall";
        floors += object["template"] == "Floor";
    }
    // The map has 15 cells, 3 of them open. Of the 12 wall cells, three above, three below and one
    // at each end share a side with an open cell, which makes 8.
    EXPECT_EQ(walls, 8); // the four corners touch the corridor only diagonally: never seen, not built
    // The cells marked H and D are open cells as well, so they get a floor just like the dot
    // between them.
    EXPECT_EQ(floors, 3);

    // Rows count from the north: the middle row of three stands at z = 4.
    const json* floor = FindNamed(objects, "Floor 1,1");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ((*floor)["position"], json::array({4.0f, 0.0f, 4.0f}));
}

TEST(LevelBuilder, PlacedThingsGetReadableIdsFromLevelCellAndTemplate) {
    const engine::Result<json> built = game::BuildLevel("corridor.level", "corridor", kCorridor);
    ASSERT_TRUE(built) << built.error;
    const json& objects = *built;
    // These start as null. If a thing were not built, reading a key from its null value would give
    // null again, and the checks below would fail rather than crash.
    json hero, door, torch, banner;
    for (const json& object : objects) {
        if (object["template"] == "Hero") hero = object;
        if (object["template"] == "Door") door = object;
        if (object["template"] == "Torch") torch = object;
        if (object["template"] == "Banner") banner = object;
    }
    // The ID is level, column, row and template joined by dashes. The level part is the second
    // argument of BuildLevel, not the "Test Level" of the name line.
    EXPECT_EQ(hero["id"], "corridor-1-1-Hero");
    EXPECT_EQ(hero["rotation"], json::array({0, 90, 0}));
    EXPECT_EQ(door["id"], "corridor-3-1-Door");
    // A cell is 4 units wide, so column 3 gives x = 12; the middle of three rows has one row south
    // of it, so z = 4.
    EXPECT_EQ(door["position"], json::array({12.0f, 0.0f, 4.0f}));
    // The name option changes only what the thing is called; the template stays Torch, which is
    // how the loop found it.
    EXPECT_EQ(torch["name"], "Middle Torch");
    EXPECT_EQ(banner["id"], "corridor-2-1-Banner"); // a cell holds different things side by side
}

// A click names a thing by its path, so no two placed things of a level share a name: the second
// and later of one name are named after their cells; a name the author gave is kept.
TEST(LevelBuilder, PlacedThingsOfOneNameAreToldApartByTheirCells) {
    // Two coins without a name, one that is given the template's own name, and one with a
    // different name. The third is the interesting one, because it claims "Coin" after two others
    // have been placed.
    const char* level = R"(name Test Level
tile # Wall
floor none
ceiling none
map
######
#....#
######
end
place 1,1 Coin
place 2,1 Coin
place 3,1 Coin {"name": "Coin"}
place 4,1 Coin {"name": "Lucky Coin"}
)";
    const engine::Result<json> built = game::BuildLevel("coins.level", "coins", level);
    ASSERT_TRUE(built) << built.error;
    std::map<std::string, std::string> nameOfId;
    for (const json& object : *built)
        if (object.contains("id")) nameOfId[object["id"]] = object.value("name", "(the template's)");
    // Coin 1,1 comes first in the text and is still the one renamed, so names given in options
    // have to be known before the others are handed out. Comparing whole maps also catches a
    // missing or an extra thing.
    const std::map<std::string, std::string> expected{
        {"coins-1-1-Coin", "Coin 1,1"}, // the author's "Coin" on 3,1 keeps the name
        {"coins-2-1-Coin", "Coin 2,1"},
        {"coins-3-1-Coin", "Coin"},
        {"coins-4-1-Coin", "Lucky Coin"},
    };
    EXPECT_EQ(nameOfId, expected);
}

// Keyword lines lose trailing spaces and tabs, but map rows must not be trimmed. The row of three
// spaces would otherwise become empty, and an empty map row is refused.
TEST(LevelBuilder, TrailingSpacesAreUntidyOnKeywordLinesAndSolidRockInRows) {
    const char* text = "tile # Wall \nfloor Floor\t\nceiling none  \nmap \n###  \n#.#\n###\n   \nend \t\n";
    const engine::Result<json> built = game::BuildLevel("spaced.level", "spaced", text);
    ASSERT_TRUE(built) << built.error;
    const json& objects = *built;
    const json* floor = FindNamed(objects, "Floor 1,1");
    ASSERT_NE(floor, nullptr);
    // Row 1 of four has two rows south of it, so z = 2 * 4 = 8. If the row of spaces were dropped,
    // the floor would stand at z = 4.
    EXPECT_EQ((*floor)["position"], json::array({4.0f, 0.0f, 8.0f})); // the row of rock counts: four rows
}

// A level text with a mistake and a piece of the error it must cause. The piece may leave out file
// and line, as the "no end" and "no wall tile" cases do.
struct BrokenLevel {
    const char* what;
    const char* text;
    const char* message;
};

TEST(LevelBuilder, MistakesAreNamedWithFileLineAndCell) {
    const BrokenLevel cases[] = {
        {"marker without place", "tile # Wall\nfloor none\nceiling none\nmap\n###\n#Q#\n###\nend\n",
         "bad.level:6: cell 1,1: marker 'Q' has no place line"},
        {"place without marker",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace Z Door\n",
         "bad.level:9: marker 'Z' is not on the map"},
        {"place on a wall",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace 0,0 Door\n",
         "bad.level:9: cell 0,0: is not an open cell"},
        {"open edge", "tile # Wall\nfloor none\nceiling none\nmap\n###\n#..\n###\nend\n",
         "bad.level:6: cell 2,1: an open cell must be closed in by walls"},
        {"no end", "tile # Wall\nmap\n###\n", "the map has no end line"},
        {"bad options",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace D Door {\"set\": }\n",
         "bad.level:9: the options are not valid JSON"},
        {"unknown option",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace D Door {\"colour\": 1}\n",
         "bad.level:9: unknown option \"colour\""},
        {"unknown keyword", "tile # Wall\nwalls Wall\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: unknown keyword \"walls\""},
        {"no wall tile", "map\n...\nend\n", "names no wall tile"},
        {"empty map row", "tile # Wall\nfloor none\nceiling none\nmap\n###\n\n#.#\n###\nend\n",
         "bad.level:6: an empty map row"},
        {"empty map row, CRLF",
         "tile # Wall\r\nfloor none\r\nceiling none\r\nmap\r\n###\r\n\r\n#.#\r\n###\r\nend\r\n",
         "bad.level:6: an empty map row"},
        {"map without rows", "tile # Wall\nfloor none\nceiling none\nmap\nend\n",
         "bad.level:5: the map has no rows"},
        {"tile given twice",
         "tile # Wall\ntile # WallMossy\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: tile '#' is already given on line 1"},
        {"junk after a column",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace 1x,1 Door\n",
         "bad.level:9: \"1x,1\" is not a cell COL,ROW"},
        {"junk after a row",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace 1,1junk Door\n",
         "bad.level:9: \"1,1junk\" is not a cell COL,ROW"},
        {"signed cell", "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace +1,1 Door\n",
         "bad.level:9: \"+1,1\" is not a cell COL,ROW"},
        {"same thing twice on a cell",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace D Door\nplace 1,1 Door\n",
         "bad.level:10: cell 1,1: Door is already placed on this cell (line 9)"},
        {"no floor", "tile # Wall\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:1: the level has no floor line"},
        {"no ceiling", "tile # Wall\nfloor none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:1: the level has no ceiling line"},
        {"floor twice", "tile # Wall\nfloor none\nceiling none\nfloor Floor\nmap\n###\n#.#\n###\nend\n",
         "bad.level:4: a second floor line (the first is line 2)"},
        {"name twice", "name A\nname B\ntile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: a second name line (the first is line 1)"},
        {"tile without a template", "tile #\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:1: expected: tile CHAR TEMPLATE"},
        {"open cell as a tile",
         "tile # Wall\ntile . Floor\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: '.' cannot be a wall tile"},
        {"floor of two words", "tile # Wall\nfloor Stone Floor\nceiling none\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: expected: floor TEMPLATE (or none)"},
        {"two maps", "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nmap\n###\nend\n",
         "bad.level:9: a level has one map"},
        {"no map", "tile # Wall\nfloor none\nceiling none\n", "bad.level:3: the level has no map"},
        {"place without a template",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace D\n",
         "bad.level:9: expected: place CHAR|COL,ROW TEMPLATE"},
        {"place on a word", "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace DD Door\n",
         "bad.level:9: \"DD\" is neither a marker character nor a cell COL,ROW"},
        {"options that are no object",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#D#\n###\nend\nplace D Door [1]\n",
         "bad.level:9: the options must be a JSON object"},
        {"a part on a wall",
         "tile # Wall\nfloor none\nceiling none\nmap\n####\n#D.#\n####\nend\nplace D Puzzle {\"cells\": "
         "{\"Plate 1\": \"3,1\"}}\n",
         "bad.level:9: cell 3,1: cells: \"Plate 1\" of Puzzle is not on an open cell"},
        {"a part without a cell",
         "tile # Wall\nfloor none\nceiling none\nmap\n####\n#D.#\n####\nend\nplace D Puzzle {\"cells\": "
         "{\"Plate 1\": 2}}\n",
         "bad.level:9: cell 1,1: cells: \"Plate 1\" needs a cell \"COL,ROW\""},
        {"cells that are no object",
         "tile # Wall\nfloor none\nceiling none\nmap\n####\n#D.#\n####\nend\nplace D Puzzle {\"cells\": "
         "[\"2,1\"]}\n",
         "bad.level:9: cell 1,1: \"cells\" must be an object"},
        {"place on the open-cell marker",
         "tile # Wall\nfloor none\nceiling none\nmap\n###\n#.#\n###\nend\nplace . Door\n",
         "bad.level:9: '.' marks every such cell; use a marker of its own"},
    };
    // The trace puts the case's description into the failure output, since all cases fail at the
    // same two checks.
    for (const BrokenLevel& each : cases) {
        SCOPED_TRACE(each.what);
        const engine::Result<json> built = game::BuildLevel("bad.level", "bad", each.text);
        EXPECT_FALSE(built);
        // A search, not a comparison, because a text can hold more than one mistake: the "no wall
        // tile" level also lacks its floor and ceiling lines.
        EXPECT_NE(built.error.find(each.message), std::string::npos) << built.error;
    }
}

// A multi-part thing placed by one line: each named part stands on its own cell, seen from the
// thing, and turns with it.
TEST(LevelBuilder, CellsStandAThingsPartsOnCellsOfTheirOwn) {
    // The same thing and the same cells under different rotations; only the local position of
    // "Plate 2" should change.
    struct Case {
        const char* rotation;
        json plate; // the part's local position
    };
    // The plate is always 4 east and 4 south of the thing, and the rotation decides how that reads
    // locally. Facing north, east is local +x and south is local -z, giving 4, -4. Facing east,
    // south is to its right and east is ahead, giving 4, 4. Facing south, both signs of the first
    // case flip.
    const Case cases[] = {
        {"[0, 0, 0]", json::array({4.0f, 0.0f, -4.0f})}, // a column east and a row south
        {"[0, 90, 0]", json::array({4.0f, 0.0f, 4.0f})}, // the thing faces east: its south-east is ahead-left
        {"[0, 180, 0]", json::array({-4.0f, 0.0f, 4.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // D stands on cell 1,1. The cells in the options are map cells, not offsets: "1,1" is the
        // thing's own cell and "2,2" lies one column and one row further.
        const std::string text =
            std::string("tile # Wall\nfloor none\nceiling none\nmap\n####\n#D.#\n#..#\n####\nend\n") +
            "place D Puzzle {\"rotation\": " + c.rotation +
            ", \"cells\": {\"Plate 1\": \"1,1\", \"Plate 2\": \"2,2\"}}\n";
        const engine::Result<json> built = game::BuildLevel("parts.level", "parts", text);
        ASSERT_TRUE(built) << built.error;
        // Taking the front relies on placed things coming before walls in the result; the template
        // is asserted so that a changed order stops the test here.
        const json& puzzle = built->front();
        ASSERT_EQ(puzzle["template"], "Puzzle");
        // The option is used up while building: the output has childPositions in its place.
        EXPECT_FALSE(puzzle.contains("cells"));
        EXPECT_EQ(puzzle["childPositions"]["Plate 1"], json::array({0.0f, 0.0f, 0.0f}));
        // JSON numbers are compared exactly, so a quarter turn has to give a clean 4; a rounding
        // remainder from sine or cosine would fail.
        EXPECT_EQ(puzzle["childPositions"]["Plate 2"], c.plate);
    }
}

// Reporting every mistake lets an author correct a level in one pass, so the builder has to carry
// on after a fault instead of returning at once.
TEST(LevelBuilder, EveryMistakeIsReportedNotJustTheFirst) {
    const engine::Result<json> markers = game::BuildLevel(
        "bad.level", "bad", "tile # Wall\nfloor none\nceiling none\nmap\n#####\n#Q.R#\n#####\nend\n");
    EXPECT_FALSE(markers);
    // Q and R stand in the same row, so the search for unplaced markers must also go on within a
    // row.
    EXPECT_NE(markers.error.find("marker 'Q'"), std::string::npos);
    EXPECT_NE(markers.error.find("marker 'R'"), std::string::npos);

    // Mistakes of the header and the map are gathered the same way.
    const engine::Result<json> header = game::BuildLevel(
        "bad.level", "bad", "tile # Wall\ntile # Wall\nfloor none\nfloor none\nmap\n###\n\n###\nend\n");
    EXPECT_FALSE(header);
    for (const char* mistake : {"bad.level:2: tile", "bad.level:4: a second floor",
                                "bad.level:7: an empty map row", "no ceiling line"})
        EXPECT_NE(header.error.find(mistake), std::string::npos) << mistake << " in\n" << header.error;
}

} // namespace
