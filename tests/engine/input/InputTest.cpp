// Keys, mouse buttons, axes and touches as the frame sees them, and the eight-way swipe detector.
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

class InputTest : public ::testing::Test {
protected:
    Input& input() { return world->System<Input>(); }
    // Holds the three answers for one frame so that a single comparison checks them together,
    // which also catches one that is wrongly true.
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
        // GoogleTest finds this through the argument's type and uses it to show the values by name
        // when a comparison fails.
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "{down " << seen.down << ", held " << seen.held << ", up " << seen.up << "}";
        }
    };
    // The order of the calls must follow the members: down, held, up.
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
    // In its first frame a key is both down and held; from the second on it is only held.
    EXPECT_EQ(Key("left shift"), (Seen{true, true, false}));
    EXPECT_TRUE(input().AnyKeyDown());
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{false, true, false}));
    EXPECT_TRUE(input().AnyKey());
    EXPECT_FALSE(input().AnyKeyDown());
    input().ReleaseKey("left shift");
    world.Frames(1);
    // In the frame of the release the key already reads as not held.
    EXPECT_EQ(Key("left shift"), (Seen{false, false, true}));
    world.Frames(1);
    EXPECT_EQ(Key("left shift"), (Seen{false, false, false}));
    EXPECT_FALSE(input().AnyKey());
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameShowsDownThenUp) {
    // Both events arrive before the same frame, yet they are shown one frame apart. Otherwise a
    // quick click could be missed by code that looks once a frame.
    input().PressMouse(1);
    input().ReleaseMouse(1);
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{true, true, false}));
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{false, false, true}));
    world.Frames(1);
    EXPECT_EQ(Button(1), (Seen{false, false, false}));
}

// Quick taps on a slow frame: each frame shows at most one change, in the order the events came,
// and the button settles as the last event left it.
TEST_F(InputTest, QuickTapsPlayOutInOrderOneChangeAFrame) {
    // The empty braces make all three false.
    const Seen down{true, true, false}, held{false, true, false}, up{false, false, true}, idle{};
    struct TapCase {
        const char* name;
        std::vector<std::string> events; // one string a frame: '+' a press, '-' a release
        std::vector<Seen> expected;      // one a frame, running on past the events
    };
    // In the first case "+-+" arrives at once: frame 0 shows the press, frame 1 the release, frame
    // 2 the second press, and frame 3 holds. In the last case the new release queues behind two
    // waiting events, so it is not seen until frame 3.
    const TapCase cases[] = {
        {"press, release, press", {"+-+"}, {down, up, down, held}},
        {"two taps", {"+-+-"}, {down, up, down, up, idle}},
        {"release and press again while held", {"+", "", "-+"}, {down, held, up, down, held}},
        {"a release behind ones still waiting", {"+-+", "-"}, {down, up, down, up, idle}},
    };
    // The same taps on a key, a mouse button, and the touch screen (each touch a new finger).
    struct Device {
        const char* name;
        // The finger is passed by reference so that it lasts across the events of one case; only
        // the touch device changes it.
        std::function<void(Input&, char, int& finger)> send;
        int button; // -1 for the key "a"
    };
    // A touch gets a new id for each press, and its release ends the latest one. It is read
    // through button 0, because the first touch acts as that button.
    const Device devices[] = {
        {"key", [](Input& in, char e, int&) { e == '+' ? in.PressKey("a") : in.ReleaseKey("a"); }, -1},
        {"mouse", [](Input& in, char e, int&) { e == '+' ? in.PressMouse(2) : in.ReleaseMouse(2); }, 2},
        {"touch",
         [](Input& in, char e, int& finger) {
             if (e == '+')
                 in.BeginTouch(++finger, 10, 10);
             else
                 in.EndTouch(finger, 10, 10);
         },
         0},
    };
    for (const Device& device : devices) {
        for (const TapCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << device.name << ": " << c.name);
            auto seen = [&] { return device.button < 0 ? Key("a") : Button(device.button); };
            int finger = 0;
            for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
                // Once the events have run out, the frames go on with nothing sent, so the waiting
                // changes can play out.
                if (frame < c.events.size())
                    for (const char e : c.events[frame])
                        device.send(input(), e, finger);
                world.Frames(1);
                EXPECT_EQ(seen(), c.expected[frame]) << "frame " << frame;
            }
            // Some cases end held and others already released, so this release may have nothing to
            // let go. Two frames allow for the release to show and then pass.
            device.send(input(), '-', finger); // let go for the next case
            world.Frames(2);
            // Fatal, since the next case expects to start from idle.
            ASSERT_EQ(seen(), idle);
        }
    }
}

TEST_F(InputTest, MouseAxesScaleThisFramesMovementAndTouchesActAsTheFirstButton) {
    // Movements within a frame add up before scaling: (10 + 5) * 0.1 = 1.5 and -4 * 0.1 = -0.4.
    // The wheel is only summed, 1 + 2 = 3. All of them start from 0 again in the next frame.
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
    // The second finger lifts while the first stays down, so neither the button nor the position
    // may follow it.
    input().EndTouch(8, 500, 500);
    world.Frames(1);
    EXPECT_EQ(input().MousePosition(), Vector2(120, 210));
    EXPECT_TRUE(input().GetMouseButton(0));
    input().EndTouch(7, 130, 220);
    world.Frames(1);
    EXPECT_EQ(Button(0), (Seen{false, false, true}));
}

TEST_F(InputTest, AnyIntIsATouchIdAndAnUnknownTouchReleasesNothing) {
    // With -1, 0 and the smallest int all valid as ids, none of them can stand for "no touch"
    // inside the input system.
    for (const int id : {-1, 0, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(id);
        input().PressMouse(0);
        world.Frames(1);
        // The mouse is holding button 0, which touches share. If this id were taken for the
        // current touch, ending it would release the mouse's button.
        input().EndTouch(id, 5, 5); // no touch is down
        world.Frames(1);
        EXPECT_EQ(Button(0), (Seen{false, true, false})) << "the mouse still holds the button";
        input().ReleaseMouse(0);
        // Lets the release pass before the touch begins, so that the touch shows as a fresh press.
        world.Frames(1);

        input().BeginTouch(id, 40, 60);
        input().BeginTouch(9, 500, 500); // a second finger does not take over
        world.Frames(1);
        EXPECT_EQ(Button(0), (Seen{true, true, false}));
        EXPECT_EQ(input().MousePosition(), Vector2(40, 60));
        input().EndTouch(9, 500, 500);
        // The end of a touch carries a position too, and the pointer moves there in the same frame
        // that shows the release.
        input().EndTouch(id, 50, 70);
        world.Frames(1);
        EXPECT_EQ(Button(0), (Seen{false, false, true}));
        EXPECT_EQ(input().MousePosition(), Vector2(50, 70));
    }
}

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadAsNotHeld) {
    // The known spelling is "left shift". The wrong name is used twice, here and in GetKey, but
    // may be logged only once, or polling it each frame would flood the log.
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
    // Each direction covers 45 degrees, 22.5 to either side. (100, 40) rises at about 21.8 degrees
    // and stays Right, while (100, 42) at about 22.8 becomes UpRight. Positive y is up.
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
    input().Swipes().swipeDetected.Subscribe(
        owner->AddComponent<Listener>(),
        [&](SwipeDirection direction, Vector2) { heard.push_back(direction); });
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.delta.x << ", " << c.delta.y);
        heard.clear();
        input().BeginTouch(1, 300, 300);
        world.Frames(3);
        // No move is sent in between, so the swipe is judged by where the touch began and where it
        // ended.
        input().EndTouch(1, 300 + c.delta.x, 300 + c.delta.y);
        world.Frames(1);
        // A swipe can be had in two ways, by polling LastSwipe or through the signal, and both
        // must agree. For None the signal stays silent.
        EXPECT_EQ(input().Swipes().LastSwipe(), c.expected);
        EXPECT_EQ(heard, c.expected == SwipeDirection::None ? std::vector<SwipeDirection>{}
                                                            : std::vector<SwipeDirection>{c.expected});
        world.Frames(1);
        EXPECT_EQ(input().Swipes().LastSwipe(), SwipeDirection::None) << "polled only in the frame reported";
    }
    // Too slow is no swipe; a destroyed subscriber hears nothing more.
    input().BeginTouch(1, 0, 0);
    // The distance of 200 is ample, so only the 1.5 seconds can be the reason for refusing this
    // one.
    world.Seconds(1.5);
    input().EndTouch(1, 0, 200);
    world.Frames(1);
    EXPECT_EQ(input().Swipes().LastSwipe(), SwipeDirection::None);
    world->DestroyImmediate(owner);
    heard.clear();
    input().BeginTouch(1, 0, 0);
    input().EndTouch(1, 0, 200);
    // Two frames, because a press and a release sent together are shown in separate ones. The
    // swipe itself is quick and long enough, so the silence comes from the destroyed owner.
    world.Frames(2);
    EXPECT_TRUE(heard.empty());
}

} // namespace
