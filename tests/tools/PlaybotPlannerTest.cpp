// The playing bot's planner on a small level whose way needs a key: the goals come in the order
// the route takes them (the key before the ending), and its walks keep to open cells, step by
// step, through a door only once it may pass.

#include "game/content/LevelModel.h"
#include "game/content/LevelSolver.h"
#include "tests/game/support/GameWorld.h"
#include "tools/playbot/Planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include <string>
#include <vector>

using testing_support::GameWorld;

namespace {

// A corridor east from the hero's start on 1,1: a copper key in an alcove south of it, the key's
// door at 5,1 and the ending beyond it at 8,1.
constexpr const char* kLevel = R"(name Fixture
tile # Wall
floor none
ceiling none
map
##########
#........#
###.######
###.######
##########
end
place 3,3 Item3World
place 5,1 DoorKey {"rotation": [0, 90, 0]}
place 8,1 WizardEndTrigger
)";

constexpr const char* kScene = R"({"objects": [
    {"generate": "Level", "name": "Fixture", "file": "levels/fixture.level", "position": [0, 0, 0]},
    {"name": "Hero", "tag": "Hero", "position": [4, 0, 12], "components": [{"type": "GridCrawlerController", "castDistance": 4}]}]})";

class PlaybotPlanner : public testing::Test {
protected:
    void SetUp() override {
        world_.content().AddFile("levels/fixture.level", kLevel);
        ASSERT_TRUE(world_.Load("Fixture", kScene));
        model_ = game::LevelModel::Read(world_.world());
        solution_ = game::SolveLevels(model_);
        ASSERT_TRUE(solution_.problems.empty());
    }
    int Cell(int column, int row) const { return model_.CellIndex(0, column, row); }

    GameWorld world_;
    game::LevelModel model_;
    game::Solution solution_;
};

// Each goal's walk starts where the goal before left the hero (a step or shove ends on the cell
// ahead) and goes step by step between neighbouring open cells.
void ExpectWalksJoinUp(const game::LevelModel& model, const std::vector<playbot::Goal>& goals) {
    int leftAt = -1;
    for (const playbot::Goal& goal : goals) {
        SCOPED_TRACE(goal.label);
        ASSERT_FALSE(goal.walk.empty());
        if (leftAt >= 0) {
            EXPECT_EQ(goal.walk.front(), leftAt);
        }
        for (std::size_t step = 1; step < goal.walk.size(); ++step) {
            EXPECT_GE(playbot::StepHeading(model, goal.walk[step - 1], goal.walk[step]), 0) << "step " << step;
            EXPECT_TRUE(model.open[static_cast<std::size_t>(goal.walk[step])]);
        }
        EXPECT_NE(std::find(goal.cells.begin(), goal.cells.end(), goal.walk.back()), goal.cells.end()) << "the walk ends where it is done";
        const bool steps = goal.action == game::RouteAction::Kind::Step || goal.action == game::RouteAction::Kind::Shove;
        leftAt = steps ? goal.onto : goal.walk.back();
        // A teleporter, stairs or drop sets him down on its target.
        if (goal.thing >= 0 && model.things[static_cast<std::size_t>(goal.thing)].target >= 0)
            leftAt = model.things[static_cast<std::size_t>(goal.thing)].target;
        if (steps) {
            EXPECT_GE(playbot::StepHeading(model, goal.walk.back(), goal.onto), 0);
        }
    }
}

TEST_F(PlaybotPlanner, TheKeyIsTakenThenSpentOnItsDoorBeforeTheEnding) {
    using Kind = game::RouteAction::Kind;
    const std::vector<playbot::Goal> goals = playbot::PlanGoals(model_, solution_);
    std::vector<std::pair<std::string, Kind>> done;
    for (const playbot::Goal& goal : goals) done.emplace_back(goal.label, goal.action);
    EXPECT_EQ(done, (std::vector<std::pair<std::string, Kind>>{
                        {"item 3", Kind::Work}, {"CopperKey door", Kind::SpendKey}, {"ending", Kind::Step}}));
    ASSERT_EQ(goals.size(), 3u);
    EXPECT_EQ(goals[0].object, "Fixture/Item3World");
    EXPECT_TRUE(goals[0].click);
    EXPECT_NE(std::find(goals[0].cells.begin(), goals[0].cells.end(), Cell(3, 3)), goals[0].cells.end());
    // The keyhole is clicked from a cell it is in reach from.
    const game::ModelThing& door = model_.things[static_cast<std::size_t>(goals[1].thing)];
    ASSERT_FALSE(door.handles.empty());
    EXPECT_TRUE(std::any_of(door.handles.begin(), door.handles.end(), [&](const game::ModelHandle& handle) {
        return std::find(handle.cells.begin(), handle.cells.end(), goals[1].walk.back()) != handle.cells.end();
    }));
    EXPECT_EQ(goals[2].onto, Cell(8, 1));
    ExpectWalksJoinUp(model_, goals);
}

TEST_F(PlaybotPlanner, AWalkStepsOverOpenCellsAndThroughTheDoorOnlyOncePassable) {
    const auto always = [](int) { return true; };
    const auto never = [](int) { return false; };
    struct Case {
        const char* what;
        int from, to;
        bool doorPassable;
        std::size_t cells; // 0: no walk
    };
    const Case cases[]{
        {"down into the key's alcove", Cell(1, 1), Cell(3, 3), false, 5},
        {"to the ending through the opened door", Cell(1, 1), Cell(8, 1), true, 8},
        {"to the ending with the door closed", Cell(1, 1), Cell(8, 1), false, 0},
        {"already there", Cell(4, 1), Cell(4, 1), false, 1},
        {"onto a wall", Cell(1, 1), Cell(0, 0), true, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<int> path =
            each.doorPassable ? playbot::FindPath(model_, each.from, {each.to}, always)
                              : playbot::FindPath(model_, each.from, {each.to}, never);
        ASSERT_EQ(path.size(), each.cells);
        if (path.empty()) continue;
        EXPECT_EQ(path.front(), each.from);
        EXPECT_EQ(path.back(), each.to);
        for (std::size_t step = 1; step < path.size(); ++step) {
            EXPECT_GE(playbot::StepHeading(model_, path[step - 1], path[step]), 0) << "step " << step;
            EXPECT_TRUE(model_.open[static_cast<std::size_t>(path[step])]);
        }
    }
    EXPECT_EQ(playbot::StepHeading(model_, Cell(1, 1), Cell(2, 1)), 1);
    EXPECT_EQ(playbot::StepHeading(model_, Cell(3, 2), Cell(3, 1)), 0);
    EXPECT_EQ(playbot::StepHeading(model_, Cell(1, 1), Cell(3, 1)), -1);
}

// A room whose four spider plates lie out of their order, the puzzle's door south of it and the
// ending beyond; and a boulder before the plate of a boulder door in a corridor.
constexpr const char* kPuzzleLevel = R"(name Fixture
tile # Wall
floor none
ceiling none
map
#########
#.......#
#.......#
####.####
####.####
#########
end
place 4,3 SpiderPressurePlatePuzzle {"cells": {"Plate 1": "6,2", "Plate 2": "2,1", "Plate 3": "2,2", "Plate 4": "6,1"}}
place 4,4 WizardEndTrigger
)";

constexpr const char* kBoulderLevel = R"(name Fixture
tile # Wall
floor none
ceiling none
map
##########
#........#
###.######
###.######
##########
end
place 3,2 Boulder
place 6,1 Door1BouldersPuzzle {"rotation": [0, 90, 0], "cells": {"Plate 1": "3,3"}}
place 8,1 WizardEndTrigger
)";

// A corridor whose teleporter sets the hero down in a closed corridor below it, where the ending is.
constexpr const char* kTeleporterLevel = R"(name Fixture
tile # Wall
floor none
ceiling none
map
#######
#.....#
#######
#.....#
#######
end
place 1,3 TeleportTarget
place 4,1 Teleporter {"set": {"Teleporter.Target": {"ref": "fixture-1-3-TeleportTarget"}}}
place 5,3 WizardEndTrigger
)";

TEST(PlaybotPlannerPuzzles, PlatesAreSteppedInTheirOrderTheBoulderIsShovedAndTheWalkGoesOnWhereTheTeleporterSetsHimDown) {
    using Kind = game::RouteAction::Kind;
    struct Case {
        const char* what;
        const char* level;
        std::vector<std::pair<std::string, Kind>> done;
    };
    const Case cases[]{
        {"spider plates", kPuzzleLevel,
         {{"plate 1", Kind::Step}, {"plate 2", Kind::Step}, {"plate 3", Kind::Step}, {"plate 4", Kind::Step}, {"ending", Kind::Step}}},
        {"a boulder", kBoulderLevel, {{"the boulder on 3,2", Kind::Shove}, {"ending", Kind::Step}}},
        {"a teleporter", kTeleporterLevel, {{"teleporter", Kind::Step}, {"ending", Kind::Step}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        GameWorld world;
        world.content().AddFile("levels/fixture.level", each.level);
        ASSERT_TRUE(world.Load("Fixture", kScene));
        const game::LevelModel model = game::LevelModel::Read(world.world());
        const game::Solution solution = game::SolveLevels(model);
        ASSERT_TRUE(solution.problems.empty());
        const std::vector<playbot::Goal> goals = playbot::PlanGoals(model, solution);
        std::vector<std::pair<std::string, Kind>> done;
        for (const playbot::Goal& goal : goals) done.emplace_back(goal.label, goal.action);
        EXPECT_EQ(done, each.done);
        ExpectWalksJoinUp(model, goals);
        // The plates the hero stands on along the route until plate 4 opens the door, in order:
        // once he stands on plate 1 for the last time, plates 2, 3 and 4 follow with no other
        // plate between.
        std::vector<int> plates;
        const auto standOn = [&](int cell) {
            for (const game::ModelThing& thing : model.things)
                if (thing.kind == game::ThingKind::Plate && model.CellIndex(thing.level, thing.column, thing.row) == cell &&
                    (plates.empty() || plates.back() != thing.number))
                    plates.push_back(thing.number);
        };
        for (const playbot::Goal& goal : goals) {
            for (int cell : goal.walk) standOn(cell);
            if (goal.onto >= 0) standOn(goal.onto);
            if (goal.label == "plate 4") break;
        }
        if (std::string(each.what) == "spider plates") {
            const auto lastFirst = std::find(plates.rbegin(), plates.rend(), 1);
            ASSERT_NE(lastFirst, plates.rend());
            EXPECT_EQ(std::vector<int>(lastFirst.base() - 1, plates.end()), (std::vector<int>{1, 2, 3, 4}));
        }
    }
}

// The ending east of the hero with a spike plate between: in a room of two rows the route walks
// round it; in a corridor it has to cross.
TEST(PlaybotPlannerPuzzles, TheRouteGoesRoundATrapWhereTheWayRoundIsShort) {
    struct Case {
        const char* what;
        const char* rows;
        bool crosses;
    };
    const Case cases[]{
        {"a room", "#########\n#.......#\n#.......#\n#########\n#########\n", false},
        {"a corridor", "#########\n#.......#\n#########\n#########\n#########\n", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        GameWorld world;
        world.content().AddFile("levels/fixture.level", std::string("name Fixture\ntile # Wall\nfloor none\nceiling none\nmap\n") + each.rows +
                                                          "end\nplace 4,1 SpikePlate\nplace 7,1 WizardEndTrigger\n");
        ASSERT_TRUE(world.Load("Fixture", kScene));
        const game::LevelModel model = game::LevelModel::Read(world.world());
        const game::Solution solution = game::SolveLevels(model);
        ASSERT_TRUE(solution.problems.empty()) << solution.problems.front().Line();
        const std::vector<playbot::Goal> goals = playbot::PlanGoals(model, solution);
        ASSERT_EQ(goals.size(), 1u);
        const std::vector<int>& walk = goals[0].walk;
        const bool crossed = std::find(walk.begin(), walk.end(), model.CellIndex(0, 4, 1)) != walk.end();
        EXPECT_EQ(crossed, each.crosses);
        EXPECT_LE(walk.size(), 9u) << "round by the row below, no farther";
    }
}

} // namespace
