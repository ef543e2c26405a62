// The game's script commands: teleport puts the hero on the open cell nearest a world point,
// through the movement controller, and refuses walls, solid rock and places off every level;
// pickup and use act on the inventory, which state prints.

#include "game/GameCommands.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/ui/RawImage.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

using namespace engine;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

// Two levels: a one-cell garden at the origin and, further east, a crypt whose third row holds a
// cell of solid rock and ends short (rock beyond it too). Rows are drawn north first.
const char* kTwoLevels = R"({"objects": [
    {"name": "Compass", "id": "compass", "components": [
        {"type": "RawImage"}, {"type": "CardinalPoints", "compass": {"ref": "compass"}}]},
    {"name": "Garden", "children": [{"name": "Cells", "components": [
        {"type": "LevelCells", "rows": ["###", "#.#", "###"]}]}]},
    {"name": "Crypt", "position": [100, 0, 0], "children": [{"name": "Cells", "components": [
        {"type": "LevelCells", "rows": ["#####", "#..##", "#.# ", "#####"]}]}]},
    {"template": "Hero", "position": [4, 0, 4]}]})";

class GameCommandsTest : public ::testing::Test {
protected:
    void Load(const char* scene) {
        ASSERT_TRUE(world.Load("Test", scene));
        world.Frames(1);
        hero = GridCrawlerController::Instance.Get();
        ASSERT_NE(hero, nullptr);
    }
    // What the line printed; `failed` says whether it failed.
    std::string Play(const std::string& line, bool& failed) {
        std::ostringstream out;
        ScriptRunner runner(world.world(), out);
        game::AddGameCommands(runner, world.world());
        std::istringstream in(line);
        failed = runner.Run(in) != 0;
        return out.str();
    }
    Vector3 HeroPosition() const { return hero->transform().Position(); }
    float HeroHeading() const { return hero->transform().EulerAngles().y; }

    GameWorld world;
    GridCrawlerController* hero = nullptr;
};

TEST_F(GameCommandsTest, TeleportStandsTheHeroOnTheNearestOpenCellOrSaysWhyItCannot) {
    struct Case {
        const char* line;
        Vector3 position; // where the hero stands afterwards (it stays put on an error)
        float heading;
        const char* error; // "" when the line succeeds
    };
    const Case cases[] = {
        {"teleport 104 8", {104, 0, 8}, 0, ""},
        {"teleport 109.9 6.1 270", {108, 0, 8}, 270, ""}, // the nearest cell centre
        {"teleport 4 4 -90", {4, 0, 4}, 270, ""},
        {"teleport 4 4 450", {4, 0, 4}, 90, ""},
        {"teleport 112 4", {4, 0, 4}, 0, "cell 3,2 of Crypt is solid rock"},
        {"teleport 116 4", {4, 0, 4}, 0, "cell 4,2 of Crypt is solid rock"}, // past the row's end
        {"teleport 100.5 -1", {4, 0, 4}, 0, "cell 0,3 of Crypt is a wall"},
        {"teleport 50 50", {4, 0, 4}, 0, "(50, 50) is off every level"},
        {"teleport 119 4", {4, 0, 4}, 0, "(119, 4) is off every level"},
        // Numbers past every map are off every level too, not cells found by overflowing arithmetic.
        {"teleport 1e30 4", {4, 0, 4}, 0, "(1e+30, 4) is off every level"},
        {"teleport 104 -3e38", {4, 0, 4}, 0, "(104, -3e+38) is off every level"},
        {"teleport 104 8 45", {4, 0, 4}, 0, "heading 45 is not a multiple of 90 degrees"},
        {"teleport 104", {4, 0, 4}, 0, "usage: teleport X Z [HEADING]"},
        {"teleport 104 north", {4, 0, 4}, 0, "usage: teleport X Z [HEADING]"},
        {"teleport 104 8 90 1", {4, 0, 4}, 0, "usage: teleport X Z [HEADING]"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        Load(kTwoLevels);
        bool failed = false;
        const std::string printed = Play(each.line, failed);
        EXPECT_EQ(failed, *each.error != 0);
        if (*each.error)
            EXPECT_TRUE(printed.starts_with(std::string("line 1: error: ") + each.error)) << printed;
        else
            EXPECT_EQ(printed, "");
        EXPECT_EQ(HeroPosition(), each.position);
        EXPECT_NEAR(HeroHeading(), each.heading, 1e-3);
        EXPECT_EQ(hero->newPos, each.position); // what a save would record
        EXPECT_NEAR(world->Find("Compass")->GetComponent<RawImage>()->uvRect.x, each.heading / 360, 1e-5);
    }
}

TEST_F(GameCommandsTest, ATeleportInTheMiddleOfAStepEndsTheStepAndLeavesTheHeroIdle) {
    Load(kTwoLevels);
    world.Input().PressKey("s"); // a step north (the cells alone put no walls in the way)
    world.Frames(2);
    world.Input().ReleaseKey("s");
    ASSERT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateForward);
    bool failed = false;
    Play("teleport 104 8 90", failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
    world.Frames(30); // the stopped step would have carried the hero on by now
    EXPECT_EQ(HeroPosition(), Vector3(104, 0, 8));

    world.Input().PressKey("s"); // east, along the crypt's corridor
    world.Frames(1);
    world.Input().ReleaseKey("s");
    world.Frames(30);
    EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
    EXPECT_LT(glm::distance(HeroPosition(), Vector3(108, 0, 8)), 1e-4);
    EXPECT_LT(glm::distance(hero->newPos, Vector3(108, 0, 8)), 1e-4);
}

TEST_F(GameCommandsTest, TheBuiltLevelsKnowTheirWallTilesAndMarkedCells) {
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(1);
    hero = GridCrawlerController::Instance.Get();
    ASSERT_NE(hero, nullptr);
    bool failed = false;
    // Cell 29,5 of the first level is drawn with the mossy wall tile, 26,7 with an experience marker.
    EXPECT_EQ(Play("teleport 44 52", failed), "line 1: error: cell 29,5 of Level 1 is a wall\n");
    EXPECT_EQ(Play("teleport 32 44", failed), "");
    EXPECT_EQ(HeroPosition(), Vector3(32, 0, 44));
}

} // namespace

namespace {

// pickup and use in the Dungeon, and the inventory lines of state: each full slot in index order, a
// stack with its amount.
TEST_F(GameCommandsTest, PickupAndUseActOnTheInventoryAndStatePrintsIt) {
    struct Case {
        const char* lines;
        const char* printed; // what the lines print, or the start of the error
        bool fails;
    };
    const Case cases[] = {
        {"pickup 36", "pickup = true\n", false},
        {"pickup 10\npickup 10", "pickup = true\npickup = true\n", false},
        {"pickup 21", "pickup = false\n", false},
        {"pickup", "line 1: error: usage: pickup ITEMID", true},
        {"pickup 3.5", "line 1: error: usage: pickup ITEMID", true},
        {"use 6", "line 1: error: inventory slot 6 is empty", true},
        {"use 30", "line 1: error: the inventory has no slot 30 (its slots are 0 to 29)", true},
        {"use -1", "line 1: error: the inventory has no slot -1", true},
        {"use one", "line 1: error: usage: use SLOT", true},
        {"pickup 1\nuse 6", "pickup = true\n", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.lines);
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(1);
        bool failed = false;
        const std::string printed = Play(each.lines, failed);
        EXPECT_EQ(failed, each.fails);
        EXPECT_TRUE(printed.starts_with(each.printed)) << printed;
    }

    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(1);
    bool failed = false;
    const std::string printed = Play("pickup 36\npickup 7\npickup 7\npickup 1\nuse 8\nstate", failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(printed.find("\ninventory = 6:36 7:7x2 8:1\ndamage = 1\narmor = 0\nmax mana = 20\n"
                           "log = \"This key is used when needed to!\"\n"),
              std::string::npos)
        << printed;
}

} // namespace
