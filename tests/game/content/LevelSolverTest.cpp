// The route solver on small levels: a sound one is finished, and each broken copy (a key behind
// its own door, a boulder that can never reach its plate, a secret walled in, spider plates that
// cannot be stepped on in order) is refused naming the level, the cell and what blocks.

#include "game/content/LevelSolver.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/ReplacedText.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

using testing_support::GameWorld;
using testing_support::Replaced;

namespace {

// A corridor east from the hero's start: a copper key, a web (cut with a blow), the key's door, a
// boulder door whose plate lies in an alcove south of the corridor with the boulder before it,
// and the ending beyond. A closed pocket below the corridor is out of reach.
constexpr const char* kLevel = R"(name Fixture
tile # Wall
floor none
ceiling none
map
############
#..........#
###.########
###.####.###
############
end
place 2,1 Item3World
place 4,1 Web {"rotation": [0, 90, 0]}
place 5,1 DoorKey {"rotation": [0, 90, 0]}
place 3,2 Boulder
place 7,1 Door1BouldersPuzzle {"rotation": [0, 90, 0], "cells": {"Plate 1": "3,3"}}
place 9,1 WizardEndTrigger
)";

// The hero stands on cell 1,1 of the level at the origin.
constexpr const char* kScene = R"({"objects": [
    {"generate": "Level", "name": "Fixture", "file": "levels/fixture.level", "position": [0, 0, 0]},
    {"name": "Hero", "tag": "Hero", "position": [4, 0, 12], "components": [{"type": "GridCrawlerController", "castDistance": 4}]}]})";

game::ContentReport Solve(const std::string& level) {
    GameWorld world;
    world.content().AddFile("levels/fixture.level", level);
    EXPECT_TRUE(world.Load("Fixture", kScene));
    game::ContentReport report;
    game::SolveLoadedLevels(world.world(), report);
    return report;
}

TEST(LevelSolver, ASoundLevelIsFinishedWithTheKeyTheBoulderAndTheEnding) {
    const game::ContentReport report = Solve(kLevel);
    EXPECT_TRUE(report.Passed()) << report.Text();
    EXPECT_EQ(report.levels, 1);
    EXPECT_GT(report.states, 2) << "the key and the shove are states of their own";
}

struct BrokenLevel {
    const char* what;
    const char* from;
    const char* to;
    const char* expected; // a problem line
};

const BrokenLevel kBroken[]{
    {"the key moved behind its own door", "place 2,1 Item3World", "place 6,1 Item3World",
     "level fixture cell 5,1: the copper key door cannot be opened"},
    {"the boulder below its plate, where no shove brings it up", "place 3,2 Boulder\nplace 7,1 Door1BouldersPuzzle {\"rotation\": [0, 90, 0], \"cells\": {\"Plate 1\": \"3,3\"}}",
     "place 3,3 Boulder\nplace 7,1 Door1BouldersPuzzle {\"rotation\": [0, 90, 0], \"cells\": {\"Plate 1\": \"3,2\"}}",
     "level fixture cell 7,1: the boulder puzzle cannot be solved"},
    {"a secret walled in", "place 9,1 WizardEndTrigger", "place 9,1 WizardEndTrigger\nplace 8,3 SecretTrigger",
     "level fixture cell 8,3: the secret cannot be reached"},
    {"no way on", "place 9,1 WizardEndTrigger", "",
     "level fixture: it has no way on"},
};

TEST(LevelSolver, EachBrokenCopyIsRefusedNamingItsLevelCellAndWhatBlocks) {
    for (const BrokenLevel& broken : kBroken) {
        SCOPED_TRACE(broken.what);
        const game::ContentReport report = Solve(Replaced(kLevel, broken.from, broken.to));
        EXPECT_FALSE(report.Passed());
        EXPECT_NE(report.Text().find(broken.expected), std::string::npos) << report.Text();
    }
}

// A corridor with four spider plates and their door below it, and the ending past the door.
std::string SpiderLevel(const char* plates) {
    return std::string(R"(name Fixture
tile # Wall
floor none
ceiling none
map
#########
#.......#
####.####
####.####
#########
end
place 4,3 WizardEndTrigger
place 4,2 SpiderPressurePlatePuzzle {"cells": )") + plates + "}\n";
}

// One copper key before two copper doors in a row.
std::string KeyLevel(const char* keys) {
    return std::string(R"(name Fixture
tile # Wall
floor none
ceiling none
map
##########
#........#
##########
##########
##########
end
place 4,1 DoorKey {"rotation": [0, 90, 0]}
place 6,1 DoorKey {"rotation": [0, 90, 0]}
place 8,1 WizardEndTrigger
)") + keys;
}

struct SolvedCase {
    const char* what;
    std::string level;
    const char* expected; // empty: the level can be finished
};

TEST(LevelSolver, PlatesCountInTheirOrderAndEachKeyOpensOneDoor) {
    const SolvedCase cases[]{
        {"spider plates met in their order", SpiderLevel(R"({"Plate 1": "2,1", "Plate 2": "3,1", "Plate 3": "5,1", "Plate 4": "6,1"})"), ""},
        {"plate 2 only past plate 3", SpiderLevel(R"({"Plate 1": "2,1", "Plate 3": "4,1", "Plate 2": "6,1", "Plate 4": "1,1"})"),
         "level fixture cell 4,2: the spider plate puzzle cannot be solved"},
        {"a key for each door", KeyLevel("place 2,1 Item3World\nplace 3,1 Item3World\n"), ""},
        {"one key for two doors", KeyLevel("place 2,1 Item3World\n"),
         "level fixture cell 6,1: the copper key door cannot be opened"},
    };
    for (const SolvedCase& each : cases) {
        SCOPED_TRACE(each.what);
        const game::ContentReport report = Solve(each.level);
        if (*each.expected) {
            EXPECT_NE(report.Text().find(each.expected), std::string::npos) << report.Text();
        } else {
            EXPECT_TRUE(report.Passed()) << report.Text();
        }
    }
}

// Two levels: the first's teleporter (the scene's, as what joins two levels is) is its way on into
// the second, whose stairs lead back up (no way on) until the ending stands there; a key carried
// down from the first opens the second's door.
TEST(LevelSolver, AWayOnLeadsIntoADeeperLevelAndAWayBackUpIsNone) {
    // A level of three cells in a row, its doorway in the middle.
    const auto row = [](const char* name, int number, const std::string& more) {
        return fmt::format("name {}\ntile # Wall\nfloor none\nceiling none\nmap\n#####\n#...#\n#####\nend\n"
                           "place 2,1 LevelTrigger {{\"set\": {{\"LevelTrigger.Level\": {}}}}}\n{}",
                           name, number, more);
    };
    constexpr const char* kTwoLevels = R"({"objects": [
        {"generate": "Level", "name": "Upper", "id": "upper", "file": "levels/upper.level", "position": [0, 0, 0]},
        {"generate": "Level", "name": "Lower", "id": "lower", "file": "levels/lower.level", "position": [100, 0, 0]},
        {"template": "Teleporter", "name": "Way Down", "position": [12, 0, 4], "set": {"Teleporter.Target": {"ref": "lower/Stairs Landing"}}},
        {"template": "StairsDown", "name": "Stairs Up", "position": [112, 0, 4], "set": {"Descend.Target": {"ref": "upper/LevelTrigger"}}},
        {"name": "Hero", "tag": "Hero", "position": [4, 0, 4], "components": [{"type": "GridCrawlerController", "castDistance": 4}]}]})";
    const std::string landing = "place 1,1 TeleportTarget {\"name\": \"Stairs Landing\"}\n";
    struct Variant {
        const char* what;
        std::string upper, lower;
        const char* expected; // empty: both levels are finished
    };
    const Variant variants[]{
        {"only stairs back up below", "", landing, "level lower: it has no way on"},
        {"the ending below", "", landing + "place 2,1 WizardEndTrigger\n", ""},
        {"the ending below behind a door whose key lies above", "place 1,1 Item3World\n",
         landing + "place 2,1 DoorKey {\"rotation\": [0, 90, 0]}\nplace 3,1 WizardEndTrigger\n", ""},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.what);
        GameWorld world;
        world.content().AddFile("levels/upper.level", row("Upper", 1, variant.upper));
        world.content().AddFile("levels/lower.level", row("Lower", 2, variant.lower));
        ASSERT_TRUE(world.Load("Levels", kTwoLevels));
        game::ContentReport report;
        game::SolveLoadedLevels(world.world(), report);
        if (!*variant.expected) {
            EXPECT_TRUE(report.Passed()) << report.Text();
            EXPECT_EQ(report.levels, 2);
        } else {
            EXPECT_NE(report.Text().find(variant.expected), std::string::npos) << report.Text();
            EXPECT_EQ(report.Text().find("level upper"), std::string::npos) << "the teleporter down is upper's way on";
        }
    }
}

} // namespace
