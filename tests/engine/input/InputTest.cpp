// Keys, mouse buttons, axes and touches as the frame sees them, and the eight-way swipe detector.
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

class InputTest : public ::testing::Test {
protected:
    Input& input() { return world->System<Input>(); }
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    Seen Key(const char* name) {
        return {input().GetKeyDown(name), input().GetKey(name), input().GetKeyUp(name)};
    }
    Seen Button(int button) {
        return {input().GetMouseButtonDown(button), input().GetMouseButton(button),
                input().GetMouseButtonUp(button)};
    }
    TestWorld world;
};

TEST_F(InputTest, WentDownAndWentUpLastExactlyOneFrame) {
    input().PressKey("left shift");
    EXPECT_EQ(Key("left shift"), (Seen{false, false, false})) << "events wait for the next frame";
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{true, true, false}));
    EXPECT_TRUE(input().AnyKeyDown());
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{false, true, false}));
    EXPECT_TRUE(input().AnyKey());
    EXPECT_FALSE(input().AnyKeyDown());
    input().ReleaseKey("left shift");
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{false, false, true}));
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{false, false, false}));
    EXPECT_FALSE(input().AnyKey());
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameShowsDownThenUp) {
    input().PressMouse(1);
    input().ReleaseMouse(1);
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{true, true, false}));
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{false, false, true}));
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{false, false, false}));
}

TEST_F(InputTest, MouseAxesScaleThisFramesMovementAndTouchesActAsTheFirstButton) {
    input().MoveMouse(10, -4);
    input().MoveMouse(5, 0);
    input().ScrollWheel(1);
    input().ScrollWheel(2);
    world.Frames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -0.4f);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 3);
    world.Frames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0);

    input().BeginTouch(7, 100, 200);
    input().BeginTouch(8, 500, 500); // a second finger is not the pointer
    world.Frames(1);
    EXPECT_EQ(Button(0), (Seen{true, true, false}));
    EXPECT_EQ(input().MousePosition(), Vector2(100, 200));
    input().MoveTouch(7, 120, 210);
    input().EndTouch(8, 500, 500);
    world.Frames(1);
    EXPECT_EQ(input().MousePosition(), Vector2(120, 210));
    EXPECT_TRUE(input().GetMouseButton(0));
    input().EndTouch(7, 130, 220);
    world.Frames(1);
    EXPECT_EQ(Button(0), (Seen{false, false, true}));
}

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadAsNotHeld) {
    input().PressKey("LeftShift");
    world.Frames(1);
    EXPECT_FALSE(input().GetKey("LeftShift"));
    EXPECT_FALSE(input().GetMouseButton(9));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown key \"LeftShift\""));
    EXPECT_EQ(
        std::count_if(Log::Lines().begin(), Log::Lines().end(),
                      [](const LogLine& line) { return line.text.find("LeftShift") != std::string::npos; }),
        1);
}

struct SwipeCase {
    Vector2 delta;
    SwipeDirection expected;
};

TEST_F(InputTest, SwipesReportTheNearestOfEightDirections) {
    const SwipeCase cases[] = {
        {{0, 100}, SwipeDirection::Up},         {{0, -100}, SwipeDirection::Down},
        {{-100, 0}, SwipeDirection::Left},      {{100, 0}, SwipeDirection::Right},
        {{-80, 80}, SwipeDirection::UpLeft},    {{80, 80}, SwipeDirection::UpRight},
        {{-80, -80}, SwipeDirection::DownLeft}, {{80, -80}, SwipeDirection::DownRight},
        {{100, 40}, SwipeDirection::Right},     {{100, 42}, SwipeDirection::UpRight}, // 22.5° is the border
        {{30, 0}, SwipeDirection::None}, // shorter than the minimum distance
    };
    struct Listener : Component {};
    GameObject* owner = world->CreateObject("Controller");
    std::vector<SwipeDirection> heard;
    input().Swipes().Subscribe(owner->AddComponent<Listener>(),
                               [&](SwipeDirection direction, Vector2) { heard.push_back(direction); });
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.delta.x << ", " << c.delta.y);
        heard.clear();
        input().BeginTouch(1, 300, 300);
        world.Frames(3);
        input().EndTouch(1, 300 + c.delta.x, 300 + c.delta.y);
        world.Frames(1);
        EXPECT_EQ(input().Swipes().LastSwipe(), c.expected);
        EXPECT_EQ(heard, c.expected == SwipeDirection::None ? std::vector<SwipeDirection>{}
                                                            : std::vector<SwipeDirection>{c.expected});
        world.Frames(1);
        EXPECT_EQ(input().Swipes().LastSwipe(), SwipeDirection::None) << "polled only in the frame reported";
    }
    // Too slow is no swipe; a destroyed subscriber hears nothing more.
    input().BeginTouch(1, 0, 0);
    world.Seconds(1.5);
    input().EndTouch(1, 0, 200);
    world.Frames(1);
    EXPECT_EQ(input().Swipes().LastSwipe(), SwipeDirection::None);
    world->DestroyImmediate(owner);
    heard.clear();
    input().BeginTouch(1, 0, 0);
    input().EndTouch(1, 0, 200);
    world.Frames(2);
    EXPECT_TRUE(heard.empty());
}

} // namespace
