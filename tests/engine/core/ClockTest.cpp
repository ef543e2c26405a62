// How a frame advances the clocks: real time always by the whole frame, game time by the frame
// scaled and capped, and the fixed steps catching up with game time, never more than a few a frame.

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;
using testing_support::kFrame;
using testing_support::TestWorld;

namespace {

class FixedStepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct ClockCase {
    const char* name;
    double frameTime;
    double timeScale;
    int frames;
    double gameTime; // game time after the frames
    int fixedSteps;  // fixed steps run in all
};

const ClockCase kClockCases[] = {
    {"normal speed", kFrame, 1, 60, 1.0, 50},
    {"half speed", kFrame, 0.5, 60, 0.5, 25},
    {"stopped", kFrame, 0, 60, 0, 0},
    {"ten times as fast", kFrame, 10, 6, 1.0, 50},
    {"a stall counts as a third of a second", 5.0, 1, 1, 1.0 / 3.0, 16},
    {"a stall at half speed", 5.0, 0.5, 1, 1.0 / 6.0, 8},
    {"a huge scale is capped like a stall", kFrame, 1e9, 3, 1.0, 50},
    {"a huge scale over a stall", 5.0, 1e9, 3, 1.0, 50},
};

TEST(ClockTest, FramesAdvanceGameTimeScaledAndCappedWithABoundedNumberOfFixedSteps) {
    for (const ClockCase& c : kClockCases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        auto* counter = world->CreateObject("Counter")->AddComponent<FixedStepCounter>();
        world->Step(0); // the counter starts, and runs fixed steps from the next frame on
        world->SetTimeScale(c.timeScale);
        const Clock& clock = world->Time();
        // A frame's scaled length is capped at maximumDeltaTime, so it can hold this many fixed
        // steps at most (with what the previous frame left over).
        const int bound = static_cast<int>(std::ceil(clock.maximumDeltaTime / clock.fixedDeltaTime));
        int mostInAFrame = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            const int before = counter->steps;
            world->Step(c.frameTime);
            mostInAFrame = std::max(mostInAFrame, counter->steps - before);
        }
        EXPECT_NEAR(clock.time, c.gameTime, 1e-9);
        EXPECT_NEAR(clock.realTime, c.frames * c.frameTime, 1e-9);
        EXPECT_EQ(counter->steps, c.fixedSteps);
        EXPECT_LE(mostInAFrame, bound);
    }
}

} // namespace

// Two parts pause the game; game time stands still until both have let go (one letting go frees
// nothing the other holds), and a holder destroyed mid-hold lets go with its death. The unpaused
// pace keeps running meanwhile, for what counts on through a pause.
TEST(ClockTest, GameTimeStandsStillWhileAnyPartHoldsTheClock) {
    TestWorld world;
    GameObject* menu = world->CreateObject("Menu");
    GameObject* dialog = world->CreateObject("Dialog");
    world->Step(kFrame);
    const Clock& clock = world->Time();
    const double before = clock.time;

    world->HoldClock(*menu, true);
    world->HoldClock(*dialog, true);
    world->HoldClock(*dialog, true); // taken twice, still one hold
    world->Step(kFrame);
    world->HoldClock(*dialog, false);
    world->Step(kFrame);
    EXPECT_EQ(clock.time, before);
    EXPECT_EQ(clock.deltaTime, 0);
    EXPECT_NEAR(clock.unpausedDeltaTime, kFrame, 1e-12);

    world->DestroyImmediate(menu);
    world->Step(kFrame);
    EXPECT_NEAR(clock.time, before + kFrame, 1e-12);

    world->HoldClock(*dialog, true);
    world->SetTimeScale(0); // a stopped time scale stops the unpaused pace too
    world->Step(kFrame);
    EXPECT_EQ(clock.unpausedDeltaTime, 0);
}
