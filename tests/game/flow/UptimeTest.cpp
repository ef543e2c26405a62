// Play time: whole seconds counted on the game clock, shown as "Play time HH:MM:SS", carried on
// from a loaded save.

#include "game/flow/Uptime.h"
#include "game/save/SaveRecord.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameWorld;

namespace {

// Quarter-second frames add up exactly, so a count lands on the frame it is due.
constexpr double kQuarter = 0.25;

class UptimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            world.Load("PlayTime", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Play Time", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                                             {"type": "Uptime"}]}]}]})"));
        uptime = world->FindObjectOfType<game::Uptime>();
        ASSERT_NE(uptime, nullptr);
    }
    std::string Shown() const { return uptime->upTimeText->text; }

    GameWorld world;
    game::Uptime* uptime = nullptr;
};

TEST_F(UptimeTest, CountsWholeSecondsOfGameTime) {
    world.Seconds(60, kQuarter);
    EXPECT_EQ(Shown(), "Play time 00:01:00");
    world.Seconds(3663, kQuarter);
    EXPECT_EQ(Shown(), "Play time 01:02:03");
}

// Each count carries the frame's overshoot on to the next, so the clock keeps game time at
// every frame rate, not one frame slow a second.
TEST_F(UptimeTest, PlayTimeKeepsGameTimeAtEveryFrameRate) {
    for (const double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.3}) {
        SCOPED_TRACE(frame);
        uptime->Seconds = 0;
        uptime->timeleft = uptime->updateInterval;
        const double start = world->Time().time;
        while (world->Time().time - start < 600.5)
            world.Frames(1, frame);
        EXPECT_EQ(Shown(), "Play time 00:10:00");
    }
}

// The pause menu holds the game clock; play time counts on while it is open.
TEST_F(UptimeTest, PlayTimeCountsOnWhileThePauseMenuHoldsTheClock) {
    GameObject* menu = world->CreateObject("Menu");
    world->HoldClock(*menu, true);
    world.Seconds(5, kQuarter);
    EXPECT_EQ(Shown(), "Play time 00:00:05");
}

TEST_F(UptimeTest, HoursRunPastTwoDigits) {
    uptime->UpTime(100 * 3600);
    EXPECT_EQ(Shown(), "Play time 100:00:00");
    uptime->UpTime(3600 - 1);
    EXPECT_EQ(Shown(), "Play time 00:59:59");
}

TEST_F(UptimeTest, ALoadedPlayTimeCarriesOnFromTheSavedSeconds) {
    world.Seconds(10, kQuarter);
    uptime->LoadState(game::SaveRecord::Of(game::Uptime::UptimeData{125}));
    EXPECT_EQ(uptime->SaveState().As<game::Uptime::UptimeData>()->seconds, 125);
    EXPECT_EQ(Shown(), "Play time 00:02:05"); // at once, not "00:00:00" until the next count
    world.Seconds(1, kQuarter);
    EXPECT_EQ(Shown(), "Play time 00:02:06");
}

TEST_F(UptimeTest, AStoppedClockStopsTheCount) {
    world.Seconds(2, kQuarter);
    world->SetTimeScale(0);
    world.Seconds(5, kQuarter);
    EXPECT_EQ(Shown(), "Play time 00:00:02");
}

} // namespace
