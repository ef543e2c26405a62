// The hero's grid movement: steps, bumps, turns, free look and swipes, in a short corridor that
// runs north from the hero: open for two cells, then a wall.

#include "engine/input/Input.h"
#include "game/GameBindings.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace engine;
using game::GameManager;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

// Builds the scene's JSON: wall pairs at x -4 and 4 for z -4, 0, 4, 8 and 12, and end walls at z
// -4 and 12, so the hero can stand at z 0, 4 or 8. The doubled braces are literal JSON braces to
// fmt. Each wall pair ends in a comma, so the list can run straight on into the end walls; with no
// comma there the JSON would not parse.
std::string CorridorScene(float heroZ, float heroYaw) {
    std::string walls;
    for (int z = -4; z <= 12; z += 4)
        walls += fmt::format(
            R"({{"template": "Wall", "position": [-4, 0, {0}]}}, {{"template": "Wall", "position": [4, 0, {0}]}},)",
            z);
    return fmt::format(R"({{"objects": [
        {{"name": "Game Manager", "components": [{{"type": "GameManager"}}]}},
        {{"generate": "AudioManager", "file": "audio/sounds.json"}},
        {} {{"template": "Wall", "position": [0, 0, 12]}}, {{"template": "Wall", "position": [0, 0, -4]}},
        {{"template": "Hero", "position": [0, 0, {}], "rotation": [0, {}, 0]}}
    ]}})",
                       walls, heroZ, heroYaw);
}

class GridMovementTest : public ::testing::Test {
protected:
    // Loads a new corridor and runs one frame, so the hero has started before a test sends input.
    // The hero pointer is fetched again on each call, because a load replaces the hero that an
    // earlier call found.
    void Start(float heroZ = 0, float heroYaw = 0) {
        ASSERT_TRUE(world.Load("Corridor", CorridorScene(heroZ, heroYaw)));
        world.Frames(1);
        hero = GridCrawlerController::Instance.Get();
        ASSERT_NE(hero, nullptr);
    }
    Vector3 HeroPosition() const { return hero->transform().Position(); }
    float HeroYaw() const { return hero->transform().EulerAngles().y; }
    // The move state is static, shared by whichever hero is alive, so it can be read even after a
    // hero is destroyed.
    int State() const { return GridCrawlerController::moveState; }

    GameWorld world;
    GridCrawlerController* hero = nullptr;
};

TEST_F(GridMovementTest, AHeldKeyWalksContinuouslyEachStepStartingTheFrameAfterTheLastEnds) {
    Start();
    world.Input().PressKey("s");
    world.Frames(1); // the step starts
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
    // At 60 frames a second a 0.4 s step is 24 frames. The frame that starts the step does not
    // move the hero, so the whole cycle is 1 frame to start, 24 to move and 1 to end.
    world.Frames(24); // 0.4 s later the hero stands on the next cell; the step ends the frame after
    EXPECT_NEAR(HeroPosition().z, 4, 1e-4);
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
    world.Frames(1);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    world.Frames(1); // the held key starts the next step at once
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
    EXPECT_EQ(hero->newPos, Vector3(0, 0, 8));
    world.Frames(1);
    // One frame into the second step the hero has covered a twenty-fourth of the 4-unit cell: z is
    // 4 + 4/24, about 4.167.
    EXPECT_NEAR(HeroPosition().z, 4 + 4.0f / 24, 1e-4);
}

TEST_F(GridMovementTest, AReboundKeyStepsTheHeroAndTheKeyItReplacedNoLonger) {
    Start();
    // The order matters: the loop below compares by index, so these six must stand in the same
    // order as the first six actions of GameBindings.
    const std::vector<std::string> heroKeys{hero->Forward,     hero->Backward, hero->Strafeleft,
                                            hero->Straferight, hero->Turnleft, hero->Turnright};
    const engine::KeyBindings defaults = game::GameBindings();
    for (std::size_t i = 0; i < heroKeys.size(); ++i)
        EXPECT_EQ(defaults.Actions()[i].gameKey, heroKeys[i])
            << "the hero reads " << defaults.Actions()[i].name;

    engine::testing::TempFolder data;
    // The file names one action, whose key list takes the place of the default one. That is why
    // "s" must leave the hero idle below while "up" makes the step.
    engine::testing::WriteWholeFile(data.path / engine::KeyBindings::fileName, R"({"step forward": ["up"]})");
    engine::KeyBindings bindings = game::GameBindings();
    bindings.Load(data.path);
    world.Input().SetBindings(bindings);

    world.Input().PressKey("s");
    world.Frames(2);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    world.Input().ReleaseKey("s");
    world.Input().PressKey("up");
    world.Frames(1);
    world.Input().ReleaseKey("up");
    // Thirty frames outlast the 25 a step needs after its first frame, so the position is read at
    // rest.
    world.Frames(30);
    EXPECT_NEAR(HeroPosition().z, 4, 1e-4);
}

// With the shipped bindings the arrow keys step and turn as well, and still reach a menu as
// themselves (its keyboard selection moves with them).
TEST_F(GridMovementTest, TheArrowKeysStepAndTurnByDefault) {
    const struct {
        const char* key;
        float z, yaw; // where the hero stands from (0, 0, 4) facing north, once the move is over
    } cases[] = {{"up", 8, 0}, {"down", 0, 0}, {"left", 4, 270}, {"right", 4, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case loads the scene again at the middle cell facing north, so that its expected
        // end does not depend on the move before it.
        Start(4, 0);
        world.Input().SetBindings(game::GameBindings());
        world.Input().PressKey(c.key);
        world.Frames(1);
        // The bindings add the hero's key without hiding the real one: the arrow must still read
        // as pressed under its own name.
        EXPECT_TRUE(world.Input().GetKeyDown(c.key));
        world.Input().ReleaseKey(c.key);
        world.Frames(40);
        EXPECT_NEAR(HeroPosition().z, c.z, 1e-4);
        EXPECT_NEAR(HeroYaw(), c.yaw, 1e-3);
    }
}

struct GridStepCase {
    float yaw;
    const char* key;
    Vector3 end;
};

// Joins the corridor fixture to gtest's parameter interface, so a TEST_P body can use both Start
// and GetParam.
class GridStepTest : public GridMovementTest, public ::testing::WithParamInterface<GridStepCase> {};

// From (0, 0, 4), the corridor's middle cell: one step each way that is open, from each heading.
TEST_P(GridStepTest, EndsExactlyOnTheCellCentre) {
    const GridStepCase& step = GetParam();
    Start(4, step.yaw);
    world.Input().PressKey(step.key);
    world.Frames(1);
    world.Input().ReleaseKey(step.key);
    world.Frames(30);
    EXPECT_EQ(HeroPosition(), step.end); // exactly: no float error carried into the next step
    EXPECT_EQ(hero->newPos, step.end);
}

// The moves listed all run along the corridor. Facing east at yaw 90, forward and back would meet
// the side walls, but a strafe left ("z") goes north from z 4 to 8 and a strafe right ("c") goes
// south to 0.
INSTANTIATE_TEST_SUITE_P(EveryHeading, GridStepTest,
                         ::testing::Values(GridStepCase{0, "s", {0, 0, 8}}, GridStepCase{180, "s", {0, 0, 0}},
                                           GridStepCase{0, "x", {0, 0, 0}}, GridStepCase{180, "x", {0, 0, 8}},
                                           GridStepCase{90, "z", {0, 0, 8}}, GridStepCase{90, "c", {0, 0, 0}},
                                           GridStepCase{270, "z", {0, 0, 0}},
                                           GridStepCase{270, "c", {0, 0, 8}}));

TEST_F(GridMovementTest, WithSeveralKeysHeldTheEarliestInOrderWins) {
    Start();
    // All three keys go down before the same frame, the winner last, so neither the order of
    // pressing nor a head start can explain the result.
    world.Input().PressKey("d"); // turn right
    world.Input().PressKey("x"); // back
    world.Input().PressKey("s"); // forward: first in order
    world.Frames(1);
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
}

TEST_F(GridMovementTest, WalkingIntoAWallBumpsOnceAndSlidesBack) {
    Start(8);
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    // The bump is an offset that shrinks evenly over 0.1 s, or 6 frames: 8.1 at once, 8.05 after 3
    // frames, 8 after 6. The state gets two more frames to return to idle.
    EXPECT_NEAR(HeroPosition().z, 8.1, 1e-4); // shown 0.1 toward the wall at once
    world.Frames(3);
    EXPECT_NEAR(HeroPosition().z, 8.05, 1e-4);
    world.Frames(3); // 0.1 s after the bump began it stands where it was
    EXPECT_NEAR(HeroPosition().z, 8, 1e-4);
    world.Frames(2);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_EQ(world.TimesPlayed("WallBump"), 1);
    EXPECT_EQ(hero->newPos, Vector3(0, 0, 8)); // a bump is not a step
}

TEST_F(GridMovementTest, NoClipWalksThroughWalls) {
    Start(8);
    // Set after Start, since the GameManager comes with the loaded scene. The hero then steps from
    // z 8 into the end wall's own cell at 12.
    GameManager::Instance->noClip = true;
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    world.Seconds(0.5);
    EXPECT_NEAR(HeroPosition().z, 12, 1e-4);
    EXPECT_EQ(world.TimesPlayed("WallBump"), 0);
}

TEST_F(GridMovementTest, ATurnRightFrom270EndsAtZero) {
    Start(0, 270);
    world.Input().PressKey("d");
    world.Frames(1);
    world.Input().ReleaseKey("d");
    world.Seconds(0.3);
    // 270 + 90 is a full circle, and the heading must read as 0, not 360, for the comparison to
    // hold.
    EXPECT_NEAR(HeroYaw(), 0, 1e-3);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
}

TEST_F(GridMovementTest, InputIsIgnoredWhileFrozen) {
    Start();
    // The manager passes itself as the one holding the input. The key then stays down for five
    // frames, so a step could start in any of them if the hold did not work.
    GameManager::Instance->HoldInput(*GameManager::Instance, true);
    world.Input().PressKey("s");
    world.Frames(5);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_EQ(HeroPosition(), Vector3(0, 0, 0));
}

struct FreeLookCase {
    float yaw;
    float headingAfter;
    bool pivot = true; // false: a hero made without the free-look pivot still ends ready to move
};

TEST_F(GridMovementTest, AFreeLookReleasedAt45DegreesTurnsAndBelowSwingsBack) {
    const FreeLookCase cases[] = {{45, 90},    {44.9f, 0},    {-45, 270},
                                  {-44.9f, 0}, {0, 0, false}, {45, 90, false}};
    for (const FreeLookCase& each : cases) {
        SCOPED_TRACE(fmt::format("yaw {}{}", each.yaw, each.pivot ? "" : ", no pivot"));
        // A world for each case, so that a pivot removed in one case is not missing in the next.
        GameWorld fresh;
        ASSERT_TRUE(fresh.Load("Corridor", CorridorScene(0, 0)));
        fresh.Frames(1);
        GridCrawlerController& looker = *GridCrawlerController::Instance;
        if (!each.pivot) looker.freelook = nullptr;
        fresh.Input().PressMouse(GridCrawlerController::RIGHTCLICK);
        fresh.Frames(1);
        EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateFreelook);
        // Set once the free look has begun, then given a frame before the button is released,
        // since the release decides by this angle.
        looker.xAngle = each.yaw; // as if the mouse had turned the view that far
        fresh.Frames(1);
        fresh.Input().ReleaseMouse(GridCrawlerController::RIGHTCLICK);
        fresh.Frames(1);
        fresh.Seconds(0.4);
        EXPECT_NEAR(looker.transform().EulerAngles().y, each.headingAfter, 1e-3);
        EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
        if (!each.pivot) continue;
        const Quaternion pivot = looker.freelook->transform().LocalRotation();
        // A quaternion and its negative are the same rotation, so a w of 1 or -1 both mean no
        // turn.
        EXPECT_NEAR(std::fabs(pivot.w), 1, 1e-4); // the view is straight ahead again
    }
}

TEST_F(GridMovementTest, SwipesMoveTheHeroOnlyWithTouchControls) {
    Start();
    // A touch that starts at y 200 and ends at y 500 with x unchanged. The same swipe is made
    // twice, so the mobile flag is the one difference between being ignored and making a step.
    auto swipeUp = [&] {
        world.Input().BeginTouch(1, 640, 200);
        world.Frames(2);
        world.Input().EndTouch(1, 640, 500);
        world.Frames(1);
    };
    swipeUp();
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    GameManager::Instance->mobile = true;
    swipeUp();
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
}

TEST_F(GridMovementTest, AStepCutShortByASceneChangeDoesNotFreezeTheNextHero) {
    Start();
    world.Input().PressKey("s");
    world.Frames(5);
    world.Input().ReleaseKey("s");
    // The step is five frames in, far from done, when the scene is replaced. As the move state is
    // static it outlives the old hero, and left at forward it would keep the new one from taking
    // input.
    ASSERT_TRUE(world.Load("Corridor", CorridorScene(0, 0)));
    world.Frames(1);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    world.Input().PressKey("s");
    world.Frames(2);
    EXPECT_EQ(State(), GridCrawlerController::moveStateForward);
}

TEST_F(GridMovementTest, ALockStopsTheStepWhereItIsUntilReleased) {
    Start();
    world.Input().PressKey("s");
    world.Frames(7);
    world.Input().ReleaseKey("s");
    hero->SetLocked();
    // Read after the lock, with the hero between two cells. The 30 frames that follow would have
    // finished the step, so an exactly equal position shows that it stopped.
    const float stoppedAt = HeroPosition().z;
    world.Frames(30);
    EXPECT_EQ(State(), GridCrawlerController::moveStateLocked);
    EXPECT_EQ(HeroPosition().z, stoppedAt);
    hero->SetIdle();
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
}

struct CutShortCase {
    const char* how;
    int startState; // what starts the move: a step forward, a bump back into the wall, a turn
    bool destroy;   // else deactivate the hero
};

TEST_F(GridMovementTest, AMoveCutShortByTheHeroGoingAwayLeavesTheMoveStateIdle) {
    const CutShortCase cases[] = {
        {"step, hero deactivated", GridCrawlerController::moveStateForward, false},
        {"bump, hero deactivated", GridCrawlerController::moveStateBackward, false},
        {"turn, hero deactivated", GridCrawlerController::moveStateRotateRight, false},
        {"step, hero destroyed", GridCrawlerController::moveStateForward, true}};
    for (const CutShortCase& c : cases) {
        SCOPED_TRACE(c.how);
        GameWorld fresh;
        ASSERT_TRUE(fresh.Load("Corridor", CorridorScene(0, 0)));
        fresh.Frames(1);
        GridCrawlerController& mover = *GridCrawlerController::Instance;
        // At z 0 facing north the cell behind is a wall, so "x" starts a bump, not a step. Any
        // other start state falls through to the right turn.
        const char* key = c.startState == GridCrawlerController::moveStateForward    ? "s"
                          : c.startState == GridCrawlerController::moveStateBackward ? "x"
                                                                                     : "d";
        fresh.Input().PressKey(key);
        fresh.Frames(1);
        fresh.Input().ReleaseKey(key);
        // The move is now three frames old, and even the shortest of them, the 6-frame bump, is
        // still under way. The assertion below makes sure of it, or the test would prove nothing.
        fresh.Frames(2);
        ASSERT_EQ(GridCrawlerController::moveState, c.startState);
        if (c.destroy) {
            fresh->DestroyImmediate(&mover.gameObject());
            EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
            // The hero is gone and mover refers to a destroyed object, so the checks that wake him
            // again must be skipped.
            continue;
        }
        mover.gameObject().SetActive(false);
        // Checked with no frame in between: the state has to be reset by the deactivation itself,
        // not by a later update.
        EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
        mover.gameObject().SetActive(true);
        fresh.Input().PressKey("s"); // and the hero walks again
        fresh.Frames(1);
        EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateForward);
    }
}

// Writes the hero's events into one list, which keeps their order across the three kinds. The step
// entry also records the move state at the moment of the call, so the test pins what a step
// listener sees.
struct HeardEvents : Component {
    std::vector<std::string> heard;
    void Awake() override {
        GridCrawlerController::mapTileChecked.Subscribe(
            this, [this](Vector3 cell) { heard.push_back(fmt::format("map {}", cell.z)); });
        GridCrawlerController::stepEnded.Subscribe(this, [this](Vector3 cell) {
            heard.push_back(fmt::format("step {} moves {}", cell.z, GridCrawlerController::moveState));
        });
        GridCrawlerController::turnEnded.Subscribe(this, [this] { heard.push_back("turn"); });
    }
};

TEST_F(GridMovementTest, TheMapIsToldAtStartUpAndEachStepEndsWithTheMapThenTheStepListeners) {
    Start(); // the first frame of the scene: the hero has started
    // Added after the hero's first frame, yet it still hears "map 0", because the start-up report
    // comes 0.5 s later.
    auto* listener = world->CreateObject("Listener")->AddComponent<HeardEvents>();
    world.Seconds(0.5);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"map 0"}); // 0.5 s after start-up
    listener->heard.clear();
    for (const char* key : {"s", "d", "a", "s"}) { // a step, two turns, then a bump into the wall
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Seconds(0.5);
    }
    // The right and left turns cancel out, so the second "s" goes on north from 4 to 8. For each
    // step the map entry comes before the step entry.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"map 4", "step 4 moves 1", "turn", "turn", "map 8",
                                                         "step 8 moves 1"}));
    listener->heard.clear();
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    world.Seconds(0.5);
    EXPECT_TRUE(listener->heard.empty()) << "a bump is no step";
    // Counted over the whole test, so it also shows that none of the four earlier moves hit a
    // wall.
    EXPECT_EQ(world.TimesPlayed("WallBump"), 1);
}

struct Haste : Component {
    float value = 1.3f;
    void Awake() override {
        // The value is given through a function, not as a fixed number, and is tied to this
        // component, so the haste ends when the component is destroyed.
        GridCrawlerController::haste.Provide(this, [this] { return value; });
    }
};

TEST_F(GridMovementTest, HasteShortensAStepWhileItsAnswererLives) {
    Start();
    auto* haste = world->CreateObject("Spell book")->AddComponent<Haste>();
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    // 0.4 / 1.3 is about 0.308 s, or 18.5 frames, so the 19th frame reaches the cell and the one
    // after it ends the step.
    world.Frames(19); // 0.4 / 1.3 s is a little over 18 frames
    EXPECT_EQ(HeroPosition(), Vector3(0, 0, 4));
    world.Frames(1);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);

    world->DestroyImmediate(haste); // the haste goes with the spell book: steps take 0.4 s again
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    // The same 19 frames at normal speed cover 19/24 of the cell, to a z of about 7.2. Six more
    // make the usual 25.
    world.Frames(19);
    EXPECT_LT(HeroPosition().z, 8);
    world.Frames(6);
    EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
    EXPECT_EQ(HeroPosition(), Vector3(0, 0, 8));
}

} // namespace
