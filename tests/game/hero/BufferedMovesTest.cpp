// The movement feel options: with buffered moves on, a press during a step or turn starts the
// next move in the very frame the one under way ends, at the normal and the fast step speed; off (the default), the
// press is dropped as before. The step speed shortens steps and turns; the turn-around key turns
// the hero half round.

#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using game::GameManager;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

// A corridor running north from the hero, four cells open.
const char* kCorridor = R"({"objects": [
    {"name": "Game Manager", "components": [{"type": "GameManager"}]},
    {"generate": "AudioManager", "file": "audio/sounds.json"},
    {"template": "Wall", "position": [-4, 0, 0]}, {"template": "Wall", "position": [4, 0, 0]},
    {"template": "Wall", "position": [-4, 0, 4]}, {"template": "Wall", "position": [4, 0, 4]},
    {"template": "Wall", "position": [-4, 0, 8]}, {"template": "Wall", "position": [4, 0, 8]},
    {"template": "Wall", "position": [0, 0, 20]}, {"template": "Wall", "position": [0, 0, -4]},
    {"template": "Hero", "position": [0, 0, 0]}]})";

class BufferedMovesTest : public ::testing::Test {
protected:
    void Start(bool buffer, int stepSpeed) {
        ASSERT_TRUE(world.Load("Corridor", kCorridor));
        GameManager::Instance->bufferMoves = buffer;
        GameManager::Instance->stepSpeed = stepSpeed;
        frame = 0;
        world.Frames(1);
        hero = GridCrawlerController::Instance.Get();
        ASSERT_NE(hero, nullptr);
        GridCrawlerController::stepEnded.Subscribe(hero, [this](const Vector3&) { endedAtFrame.push_back(frame); });
    }
    void Frame() {
        ++frame;
        world.Frames(1);
    }
    // Holds the key for one frame.
    void Tap(const char* key) {
        world.Input().PressKey(key);
        Frame();
        world.Input().ReleaseKey(key);
    }
    int State() const { return GridCrawlerController::moveState; }

    GameWorld world;
    GridCrawlerController* hero = nullptr;
    int frame = 0;
    std::vector<int> endedAtFrame;
};

TEST_F(BufferedMovesTest, APressShortlyBeforeAStepEndsStartsTheNextOnTheFrameTheFirstEnds) {
    const struct {
        int stepSpeed;
        float stepSeconds;
    } speeds[] = {{0, 0.4f}, {1, 0.2f}}; // an instant step lasts one frame: nothing comes during it
    for (const auto& speed : speeds)
        for (bool buffer : {true, false}) {
            SCOPED_TRACE(fmt::format("step speed {}, buffered moves {}", speed.stepSpeed, buffer));
            endedAtFrame.clear();
            Start(buffer, speed.stepSpeed);
            Tap("s"); // the first step starts in this frame
            ASSERT_EQ(State(), GridCrawlerController::moveStateForward);
            // 0.1 s before the step ends.
            const int wait = static_cast<int>(std::lround((speed.stepSeconds - 0.1) * 60));
            for (int i = 0; i < wait; ++i)
                Frame();
            ASSERT_TRUE(endedAtFrame.empty());
            Tap("s");
            while (endedAtFrame.empty() && frame < 60)
                Frame();
            ASSERT_EQ(endedAtFrame.size(), 1u);
            if (buffer) {
                EXPECT_EQ(State(), GridCrawlerController::moveStateForward); // the same frame
                EXPECT_EQ(hero->newPos, Vector3(0, 0, 8));
            } else {
                EXPECT_EQ(State(), GridCrawlerController::moveStateIdle);
                Frame();
                EXPECT_EQ(State(), GridCrawlerController::moveStateIdle); // the press was dropped
                EXPECT_EQ(hero->newPos, Vector3(0, 0, 4));
            }
        }
}

TEST_F(BufferedMovesTest, AStepTakesTheTimeItsSpeedGivesAndTheTurnAroundKeyTurnsHalfRound) {
    const struct {
        int stepSpeed;
        int stepFrames; // frames from the step's start to the one it ends in
    } speeds[] = {{0, 25}, {1, 13}, {2, 1}};
    for (const auto& speed : speeds) {
        SCOPED_TRACE(speed.stepSpeed);
        endedAtFrame.clear();
        Start(false, speed.stepSpeed);
        const int started = frame + 1;
        Tap("s");
        while (endedAtFrame.empty() && frame < 60)
            Frame();
        ASSERT_EQ(endedAtFrame.size(), 1u);
        EXPECT_EQ(endedAtFrame[0] - started, speed.stepFrames);
        EXPECT_NEAR(hero->transform().Position().z, 4, 1e-4);

        Tap("q");
        for (int i = 0; i < 40 && State() != GridCrawlerController::moveStateIdle; ++i)
            Frame();
        EXPECT_NEAR(hero->transform().EulerAngles().y, 180, 1e-3);
    }
}

} // namespace
