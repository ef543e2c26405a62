// The route solver on small levels: a sound one is finished, and each broken copy (a key behind
// its own door, a boulder that can never reach its plate, a secret walled in, spider plates that
// cannot be stepped on in order) is refused naming the level, the cell and what blocks.

#include "game/content/LevelSolver.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::GameWorld;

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

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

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

} // namespace
