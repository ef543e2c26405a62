// The dungeon's ambient life: torches and lanterns near the camera, the camera shake, the pyramid
// teleports and the moving decorations, each on bare objects around a camera at the origin.

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/ambient/AmbientLight.h"
#include "game/ambient/Shaker.h"
#include "game/ambient/SinWaveMover.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/PyramidTeleport.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace engine;
using game::GridCrawlerController;
using testing_support::GameWorld;

namespace {

// The camera object that each scene here starts from. It has no position, so it stands at the
// origin, and the tests count their distances from there. Its braces are single because it is
// passed to fmt::format as an argument, not as the format string.
constexpr const char* kCamera =
    R"({"name": "View", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "Shaker"}]})";

class AmbientTest : public ::testing::Test {
protected:
    // Loads a scene of the camera followed by `objects`, one or more JSON objects parted by
    // commas, and runs a frame so that the components have started. An empty string would leave a
    // comma before the closing bracket, which is why the shake test passes an object called
    // "Nothing".
    void Start(const std::string& objects) {
        ASSERT_TRUE(world.Load("Ambient", fmt::format(R"({{"objects": [{}, {}]}})", kCamera, objects)));
        world.Frames(1);
    }
    // Dereferences the lookup without a check, so the name must be one that the scene holds.
    Transform& Placed(const char* name) { return world->Find(name)->transform(); }

    GameWorld world;
};

TEST_F(AmbientTest, TorchesAndLanternsAreLitUpToTwentyUnitsFromTheCamera) {
    for (const char* kind : {"FlickeringTorch", "Lantern"}) {
        SCOPED_TRACE(kind);
        // A world for each kind, because the camera is moved below and the names Near and Far are
        // used again.
        GameWorld fresh;
        const std::string lights = fmt::format(
            R"({{"name": "Near", "position": [0, 0, 20], "components": [{{"type": "{0}"}}, {{"type": "Light"}}]}},
               {{"name": "Far", "position": [0, 0, 20.1], "components": [{{"type": "{0}"}}, {{"type": "Light"}}]}})",
            kind);
        ASSERT_TRUE(fresh.Load("Lights", fmt::format(R"({{"objects": [{}, {}]}})", kCamera, lights)));
        fresh.Frames(1);
        // Near stands at exactly 20 units, so this also pins the limit as inclusive, while Far is
        // just 0.1 beyond it.
        EXPECT_TRUE(fresh->Find("Near")->GetComponent<Light>()->Enabled());
        EXPECT_FALSE(fresh->Find("Far")->GetComponent<Light>()->Enabled());
        // From z 0.2 the far light is 20.1 - 0.2 = 19.9 units away. Being lit is thus decided anew
        // as the camera moves, not once at the start.
        fresh->Find("View")->transform().SetPosition({0, 0, 0.2f}); // the camera walks up: both lit
        fresh.Frames(1);
        EXPECT_TRUE(fresh->Find("Far")->GetComponent<Light>()->Enabled());
    }
}

TEST_F(AmbientTest, ATorchFlickersSmoothlyBetweenItsIntensities) {
    Start(R"({"name": "Torch", "position": [0, 0, 4], "components": [
        {"type": "FlickeringTorch", "minIntensity": 2, "maxIntensity": 4}, {"type": "Light", "intensity": 9}]})");
    const Light& light = *world->Find("Torch")->GetComponent<Light>();
    world.Frames(1);
    // The starting values lie outside the torch's range of 2 to 4, lowest above it and highest
    // below it, so the first sample replaces both. The light's own intensity of 9 is outside too:
    // had the torch left it alone, the upper bound would fail.
    float lowest = 9, highest = 0, largestJump = 0, last = light.intensity;
    for (int frame = 0; frame < 300; ++frame) {
        world.Frames(1);
        lowest = std::min(lowest, light.intensity);
        highest = std::max(highest, light.intensity);
        largestJump = std::max(largestJump, std::abs(light.intensity - last));
        last = light.intensity;
    }
    EXPECT_GE(lowest, 2);
    EXPECT_LE(highest, 4);
    EXPECT_GT(highest - lowest, 0.3f); // it does flicker
    // Half a unit is a quarter of the range of 2. Values picked afresh for each frame would soon
    // jump further than that within 300 frames.
    EXPECT_LT(largestJump, 0.5f);      // but smoothly, not from frame to frame at random
}

TEST_F(AmbientTest, ASecondShakeReplacesTheFirstAndEndsAtRest) {
    Start(R"({"name": "Nothing"})");
    Transform& view = Placed("View");
    // Taken before any shake, as the place to which the view must return.
    const Vector3 rest = view.LocalPosition();
    // One second long, and at most 0.5 units from rest.
    game::Shaker::Instance->Shake(1, 0.5f);
    world.Seconds(0.3);
    EXPECT_NE(view.LocalPosition(), rest);
    EXPECT_LE(glm::distance(view.LocalPosition(), rest), 0.5f);
    game::Shaker::Instance->Shake(0.2f, 0.05f); // shorter and gentler
    world.Frames(1);
    // The bound is now the second shake's 0.05. An offset left over from the first, which may
    // reach 0.5, would break it.
    EXPECT_LE(glm::distance(view.LocalPosition(), rest), 0.05f);
    // About 0.55 seconds have passed since the first shake began, well short of its full second,
    // so a view at rest here shows that the first was dropped and not merely paused.
    world.Seconds(0.25); // the second has ended; the first would have run on
    EXPECT_FALSE(game::Shaker::Instance->IsShaking());
    // Exact equality on purpose: the end of a shake must put the view back, since a small leftover
    // would add up over many shakes.
    EXPECT_EQ(view.LocalPosition(), rest);
}

TEST_F(AmbientTest, APyramidTeleportsToEveryEnabledTargetOfTheOtherPyramidAndToNothingElse) {
    struct Case {
        const char* what;
        const char* targets; // JSON objects
        bool moves;
        Vector3 endsAt;
    };
    // The hero's place in each case. The enabled target stands at height 3 yet the hero ends at
    // height 0: a teleport takes x and z from the target and keeps the hero's own height.
    const Vector3 start{0, 0, 0};
    const Case cases[] = {
        {"no target at all", "", false, start},
        {"only a switched-off target", R"({"name": "Off", "tag": "Pyramid2", "position": [8, 3, 8],
            "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]})",
         false, start},
        {"only its own pyramid's mark", R"({"name": "Own", "tag": "Pyramid1", "position": [8, 3, 8],
            "components": [{"type": "BoxCollider", "isTrigger": true}]})",
         false, start},
        {"one enabled target",
         R"({"name": "On", "tag": "Pyramid2", "position": [12, 3, -4],
            "components": [{"type": "BoxCollider", "isTrigger": true}]})",
         true,
         {12, 0, -4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        GameWorld fresh;
        // The first of the two last placeholders gets a comma when there are targets and nothing
        // otherwise, so that the list stays valid JSON in the case without any.
        ASSERT_TRUE(fresh.Load("Pyramids", fmt::format(R"({{"objects": [
            {{"template": "Hero", "position": [0, 0, 0]}},
            {{"name": "Pyramids", "components": [{{"type": "Pyramid1"}}, {{"type": "Pyramid2"}}]}}{}{}]}})",
                                                       *test.targets ? ", " : "", test.targets)));
        fresh.Frames(1);
        game::Pyramid1::Instance->test();
        // Checked before any frame runs: the hero must be locked within the call itself, so that
        // no step can begin while the teleport is under way. Without a usable target he must not
        // be locked at all.
        EXPECT_EQ(GridCrawlerController::moveState,
                  test.moves ? GridCrawlerController::moveStateLocked : GridCrawlerController::moveStateIdle);
        // Long enough for the teleport to finish and release the lock.
        fresh.Seconds(0.5);
        EXPECT_EQ(GridCrawlerController::Instance->transform().Position(), test.endsAt);
        EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
    }
}

TEST_F(AmbientTest, APyramidWithSeveralTargetsLeavesTheHeroAtTheLastFound) {
    Start(R"({"template": "Hero", "position": [0, 0, 0]},
             {"name": "Pyramids", "components": [{"type": "Pyramid1"}, {"type": "Pyramid2"}]},
             {"name": "First", "tag": "Pyramid1", "position": [4, 0, 4], "components": [{"type": "BoxCollider"}]},
             {"name": "Second", "tag": "Pyramid1", "position": [-8, 0, 4], "components": [{"type": "BoxCollider"}]})");
    game::Pyramid2::Instance->test();
    // An assertion and not an expectation, because back() below needs a list that is not empty.
    ASSERT_EQ(game::Pyramid2::Instance->Targets.size(), 2u);
    world.Seconds(0.5);
    // Compared with the last entry of Targets and not with fixed coordinates, so the test does not
    // depend on the order in which the two marks are found. Both stand at height 0, so the whole
    // position can be compared.
    EXPECT_EQ(GridCrawlerController::Instance->transform().Position(),
              game::Pyramid2::Instance->Targets.back()->transform().Position());
}

TEST_F(AmbientTest, PicturesFaceTheWayTheCameraLooksAndTheUprightOnesDoNotTilt) {
    Start(R"({"name": "Sprite", "position": [0, 0, 6], "components": [{"type": "Billboard"}]},
             {"name": "Standing", "position": [2, 0, 6], "components": [{"type": "BillboardHorizontal"}]})");
    // Pitched by 20 and turned by 30 degrees: the sprite must follow both, the standing picture
    // just the turn.
    Placed("View").SetEulerAngles({20, 30, 0});
    world.Frames(1);
    EXPECT_NEAR(glm::distance(Placed("Sprite").Forward(), Placed("View").Forward()), 0, 1e-4f);
    const Vector3 upright = Placed("Standing").EulerAngles();
    EXPECT_NEAR(upright.x, 0, 1e-3f);
    EXPECT_NEAR(upright.y, 30, 1e-3f);
}

TEST_F(AmbientTest, DomesAndWingsTurnInPlaceAndAPendulumSwingsBackEveryFourSeconds) {
    Start(R"({"name": "Dome", "position": [4, 1, 4], "rotation": [0, 10, 0], "components": [
                 {"type": "RotateDome", "spinSpeed": 20}]},
             {"name": "Wings", "position": [-4, 1, 4], "components": [{"type": "RotateWings"}]},
             {"name": "Pendulum", "position": [0, 2, 8], "components": [{"type": "Pendulum", "speed": 1}]})");
    world.Seconds(1);
    const float swungOut = Placed("Pendulum").LocalEulerAngles().z;
    EXPECT_GT(swungOut, 20); // about 25 degrees at the end of the first phase
    EXPECT_LT(swungOut, 30);
    world.Seconds(1);
    EXPECT_EQ(Placed("Dome").Position(), Vector3(4, 1, 4));
    // Two seconds at 20 degrees a second on top of the 10 it was placed with make 50.
    EXPECT_NEAR(Placed("Dome").EulerAngles().y, 10 + 20 * 2, 0.5f);
    EXPECT_NEAR(Placed("Wings").LocalEulerAngles().y, 45 * 2, 1); // the start frame turned them too
    world.Seconds(1);
    // Euler angles are read as 0 to 360 here, so a swing to the other side shows as about 335, and
    // taking away 360 gives about -25.
    EXPECT_LT(Placed("Pendulum").LocalEulerAngles().z - 360, -20); // out the other way
    world.Seconds(1);
    const float back = Placed("Pendulum").LocalEulerAngles().z;
    // Near the middle the angle may read 2 or 358, so the smaller of the two ways round is
    // compared.
    EXPECT_LT(std::min(back, 360 - back), 5); // a whole swing: out, back, out the other way, back
}

TEST_F(AmbientTest, AFloatingThingBobsAroundARandomHeightAfterARandomWait) {
    Start(R"({"name": "Orb", "position": [6, 5, -2], "components": [
        {"type": "SinWaveMover", "m_amplitude": 0.1, "m_period": 3}]})");
    const auto& mover = *world->Find("Orb")->GetComponent<game::SinWaveMover>();
    // A copy taken at the start, so that the later frames are measured against the height first
    // chosen.
    const Vector3 centre = mover.m_centerPosition;
    EXPECT_EQ(centre.x, 6);
    EXPECT_EQ(centre.z, -2);
    EXPECT_GE(centre.y, -2); // absolute, not around its own height of 5
    EXPECT_LE(centre.y, 2);
    // Long enough for the random wait to be over, whatever its length turned out to be.
    world.Seconds(3.1);
    EXPECT_TRUE(mover.execute);
    for (int frame = 0; frame < 200; ++frame) {
        world.Frames(1);
        // The amplitude plus a little for rounding. As x and z of the centre are the orb's own, a
        // drift sideways would be caught as well.
        EXPECT_NEAR(glm::distance(Placed("Orb").Position(), centre), 0, 0.1f + 1e-4f);
    }
}

TEST_F(AmbientTest, TheAmbientLightDimsOnWAndComesBackOnE) {
    Start(R"({"name": "Render Settings", "components": [{"type": "RenderSettings"}]},
             {"name": "Switch", "components": [
                 {"type": "AmbientLight", "Dark": [0, 0, 0, 1], "Bright": [0.4, 0.4, 0.4, 1]}]})");
    // A reference to the live component, so each check below reads the colour of that moment.
    const RenderSettings& settings = *RenderSettings::Find(world.world());
    world.Input().PressKey("w");
    world.Frames(1);
    world.Input().ReleaseKey("w");
    // With the frame of the key press this makes three frames, few enough to catch the colour
    // between bright and dark.
    world.Frames(2);
    EXPECT_GT(settings.ambientColor.x, 0); // on its way down
    EXPECT_LT(settings.ambientColor.x, 0.4f);
    world.Seconds(0.1);
    // The fade must land on the colour exactly, not just come near it.
    EXPECT_EQ(settings.ambientColor, Color(0, 0, 0, 1));
    world.Input().PressKey("e");
    world.Frames(1);
    world.Input().ReleaseKey("e");
    world.Seconds(0.15);
    EXPECT_EQ(settings.ambientColor, Color(0.4f, 0.4f, 0.4f, 1));
    // Power holds the same colour as the one handed to the render settings.
    EXPECT_EQ(world->Find("Switch")->GetComponent<game::AmbientLight>()->Power, settings.ambientColor);
}

} // namespace
