// Levels drawn as text become walls, floors, ceilings and placed things, and a level with a
// mistake is refused with every mistake named by file, line and cell.

#include "game/level/LevelBuilder.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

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
)";

const json* FindNamed(const json& objects, const std::string& name) {
    for (const json& object : objects)
        if (object.value("name", "") == name) return &object;
    return nullptr;
}

TEST(LevelBuilder, BuildsWallsWhereTheyTouchOpenCellsAndFloorsUnderOpenCells) {
    json objects;
    std::string errors;
    ASSERT_TRUE(game::BuildLevel("corridor.level", "corridor", kCorridor, objects, errors)) << errors;

    int walls = 0;
    int floors = 0;
    for (const json& object : objects) {
        walls += object["template"] == "Wall";
        floors += object["template"] == "Floor";
    }
    EXPECT_EQ(walls, 8); // the four corners touch the corridor only diagonally: never seen, not built
    EXPECT_EQ(floors, 3);

    // Rows count from the north: the middle row of three stands at z = 4.
    const json* floor = FindNamed(objects, "Floor 1,1");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ((*floor)["position"], json::array({4.0f, 0.0f, 4.0f}));
}

TEST(LevelBuilder, PlacedThingsGetReadableIdsFromLevelCellAndTemplate) {
    json objects;
    std::string errors;
    ASSERT_TRUE(game::BuildLevel("corridor.level", "corridor", kCorridor, objects, errors)) << errors;
    json hero, door, torch;
    for (const json& object : objects) {
        if (object["template"] == "Hero") hero = object;
        if (object["template"] == "Door") door = object;
        if (object["template"] == "Torch") torch = object;
    }
    EXPECT_EQ(hero["id"], "corridor-1-1-Hero");
    EXPECT_EQ(hero["rotation"], json::array({0, 90, 0}));
    EXPECT_EQ(door["id"], "corridor-3-1-Door");
    EXPECT_EQ(door["position"], json::array({12.0f, 0.0f, 4.0f}));
    EXPECT_EQ(torch["name"], "Middle Torch");
}

struct BrokenLevel {
    const char* what;
    const char* text;
    const char* message;
};

TEST(LevelBuilder, MistakesAreNamedWithFileLineAndCell) {
    const BrokenLevel cases[] = {
        {"marker without place", "tile # Wall\nmap\n###\n#Q#\n###\nend\n",
         "bad.level:4: cell 1,1: marker 'Q' has no place line"},
        {"place without marker", "tile # Wall\nmap\n###\n#.#\n###\nend\nplace Z Door\n",
         "bad.level:7: marker 'Z' is not on the map"},
        {"place on a wall", "tile # Wall\nmap\n###\n#.#\n###\nend\nplace 0,0 Door\n",
         "bad.level:7: cell 0,0: is not an open cell"},
        {"open edge", "tile # Wall\nmap\n###\n#..\n###\nend\n",
         "bad.level:4: cell 2,1: an open cell must be closed in by walls"},
        {"no end", "tile # Wall\nmap\n###\n", "the map has no end line"},
        {"bad options", "tile # Wall\nmap\n###\n#D#\n###\nend\nplace D Door {\"set\": }\n",
         "bad.level:7: the options are not valid JSON"},
        {"unknown option", "tile # Wall\nmap\n###\n#D#\n###\nend\nplace D Door {\"colour\": 1}\n",
         "bad.level:7: unknown option \"colour\""},
        {"unknown keyword", "tile # Wall\nwalls Wall\nmap\n###\n#.#\n###\nend\n",
         "bad.level:2: unknown keyword \"walls\""},
        {"no wall tile", "map\n...\nend\n", "names no wall tile"},
    };
    for (const BrokenLevel& each : cases) {
        SCOPED_TRACE(each.what);
        json objects;
        std::string errors;
        EXPECT_FALSE(game::BuildLevel("bad.level", "bad", each.text, objects, errors));
        EXPECT_NE(errors.find(each.message), std::string::npos) << errors;
    }
}

TEST(LevelBuilder, EveryMistakeIsReportedNotJustTheFirst) {
    json objects;
    std::string errors;
    EXPECT_FALSE(game::BuildLevel("bad.level", "bad", "tile # Wall\nmap\n#####\n#Q.R#\n#####\nend\n", objects,
                                  errors));
    EXPECT_NE(errors.find("marker 'Q'"), std::string::npos);
    EXPECT_NE(errors.find("marker 'R'"), std::string::npos);
}

} // namespace
