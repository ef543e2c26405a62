// The playing bot's planner on a small level whose way needs a key: the goals come in the order
// the route takes them (the key before the ending), and its walks keep to open cells, step by
// step, through a door only once it may pass.

#include "game/content/LevelModel.h"
#include "game/content/LevelSolver.h"
#include "tests/game/support/GameWorld.h"
#include "tools/playbot/Planner.h"

#include <gtest/gtest.h>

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

TEST_F(PlaybotPlanner, TheKeyComesBeforeTheEnding) {
    const std::vector<playbot::Goal> goals = playbot::PlanGoals(model_, solution_);
    std::vector<std::string> labels;
    for (const playbot::Goal& goal : goals) labels.push_back(goal.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"item 3", "ending"}));
    ASSERT_FALSE(goals.empty());
    EXPECT_EQ(goals[0].object, "Fixture/Item3World");
    EXPECT_TRUE(goals[0].click);
    EXPECT_NE(std::find(goals[0].cells.begin(), goals[0].cells.end(), Cell(3, 3)), goals[0].cells.end());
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

} // namespace
