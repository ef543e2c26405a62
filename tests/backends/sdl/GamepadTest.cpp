// Gamepads through SDL's virtual joystick, no device needed: plugged in while the game runs, the
// d-pad and the left stick step the hero, the shoulders turn it, the right stick looks around,
// and unplugging a pad lets go of what it held.
#ifdef DRASKMERE_HAS_WINDOW

#include "backends/sdl/Gamepads.h"
#include "engine/input/KeyNames.h"
#include "game/GameBindings.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using game::GridCrawlerController;

namespace {

// Joins a game world to the gamepads: a change is set on the virtual joystick, Pump carries SDL's
// events into the world's input, and the next world.Frames lets the hero act on it. PlugIn must
// come before Button, Axis or Unplug, which use the joystick it opens.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_TRUE(world.Load("Open", R"({"objects": [
            {"name": "Game Manager", "components": [{"type": "GameManager"}]},
            {"template": "Hero", "position": [0, 0, 0]}
        ]})"));
        world.Input().SetBindings(game::GameBindings());
        world.Frames(1);
        hero = GridCrawlerController::Instance.Get();
        ASSERT_NE(hero, nullptr);
    }
    // Runs even when SetUp or PlugIn stopped halfway, so each handle is checked first. The last
    // pump passes the removal on while SDL still runs; the gamepads member is destroyed only after
    // SDL_Quit.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Pump();
        SDL_Quit();
    }

    // Plugs in a virtual pad with the standard layout and hands SDL's events to the gamepads.
    void PlugIn() {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Button and Axis pass controller enum values straight on as joystick indices, so the pad
        // needs as many axes and buttons as those enums have.
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump();
        ASSERT_EQ(gamepads.Count(), 1);
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
        Pump();
    }
    void Pump() {
        // The update turns values set on the virtual pad into events; the loop then empties the
        // queue, so nothing waits for a later pump.
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            gamepads.HandleEvent(event, world.Input());
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        Pump();
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        Pump();
    }
    // A press long enough to start one move, then idle frames for it to finish.
    void Move(const std::function<void(bool)>& hold) {
        hold(true);
        world.Frames(1);
        hold(false);
        world.Frames(40);
    }
    engine::Vector3 Position() const { return hero->transform().Position(); }
    float Yaw() const { return hero->transform().EulerAngles().y; }

    testing_support::GameWorld world;
    sdl::Gamepads gamepads;
    GridCrawlerController* hero = nullptr;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

// The steps build on each other: from the origin at yaw 0 a step ahead gives z 4, the turn to yaw
// 90 makes ahead +x (x 4) and left +z (z 8), and the turn back restores yaw 0.
TEST_F(GamepadTest, ThePadStepsTurnsAndLooksThroughTheBindings) {
    PlugIn();
    Move([&](bool down) { Button(SDL_CONTROLLER_BUTTON_DPAD_UP, down); });
    EXPECT_NEAR(Position().z, 4, 1e-4);
    Move([&](bool down) { Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, down); });
    EXPECT_NEAR(Yaw(), 90, 1e-3);
    Move([&](bool down) { Axis(SDL_CONTROLLER_AXIS_LEFTY, down ? -32768 : 0); }); // pushed away: forward
    EXPECT_NEAR(Position().x, 4, 1e-4);
    Move([&](bool down) { Axis(SDL_CONTROLLER_AXIS_LEFTX, down ? -32768 : 0); }); // left: a strafe north
    EXPECT_NEAR(Position().z, 8, 1e-4);
    Move([&](bool down) { Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, down); });
    EXPECT_NEAR(Yaw(), 0, 1e-3);

    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    for (int frame = 0; frame < 10; ++frame) {
        // A stick held still sends no new events, so the gamepads are stepped by hand before each
        // world frame, a sixtieth of a second at a time.
        gamepads.Frame(1.0 / 60, world.Input());
        world.Frames(1);
    }
    EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateFreelook);
    EXPECT_GT(hero->xAngle, 0) << "the right stick turned the look to the right";
}

// Holds one button and one axis and never releases them, so only the pad's removal can clear both
// keys.
TEST_F(GamepadTest, UnpluggingLetsGoOfWhatThePadHeld) {
    PlugIn();
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    world.Frames(1);
    EXPECT_TRUE(world.Input().GetKey("x"));
    EXPECT_TRUE(world.Input().GetKey("1"));
    Unplug();
    EXPECT_EQ(gamepads.Count(), 0);
    world.Frames(1);
    EXPECT_FALSE(world.Input().GetKey("x"));
    EXPECT_FALSE(world.Input().GetKey("1"));
    // Lets the step already begun come to rest, so the position taken next can be compared
    // exactly.
    world.Frames(40);
    const engine::Vector3 stoppedAt = Position();
    world.Frames(60);
    EXPECT_EQ(Position(), stoppedAt) << "the hero does not walk on with an unplugged pad";

    PlugIn(); // and a pad plugged in again works at once
    Move([&](bool down) { Button(SDL_CONTROLLER_BUTTON_DPAD_UP, down); });
    // The hero has not turned, so ahead is still +z, measured from wherever the backward step
    // ended.
    EXPECT_NEAR(Position().z, stoppedAt.z + 4, 1e-4);
}

TEST(GamepadKeyNames, EveryGamepadNameOfTheEngineIsOneAPadPresses) {
    std::vector<std::string_view> given = sdl::Gamepads::KeyNamesGiven();
    std::vector<std::string_view> engineNames(engine::GamepadKeyNames().begin(),
                                              engine::GamepadKeyNames().end());
    // Sorted, the lists compare without regard to order, yet a missing, extra or repeated name
    // still fails.
    std::ranges::sort(given);
    std::ranges::sort(engineNames);
    EXPECT_EQ(given, engineNames);
}

} // namespace

#endif
