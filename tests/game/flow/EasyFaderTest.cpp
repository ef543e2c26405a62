// The screen fader: where its cover starts, how fast it moves, and how requests replace each other.

#include "game/flow/EasyFader.h"
#include "engine/render/ScreenOverlay.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::EasyFader;
using testing_support::GameWorld;

namespace {

// Requests fades through FadeIn and FadeOut, advances the clock, and reads the cover from the
// shared fader instance or from the overlay's last draw. FadeIn raises the cover towards 1 and
// FadeOut lowers it towards 0. A new request takes over from the cover as it stands, so several
// tests first run a zero-length FadeOut for one frame to start from clear.
const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

struct EasyFaderTest : ::testing::Test {
    GameWorld world;
    float Cover() const { return EasyFader::instance->alpha; }
    // What the overlay drew in the last frame.
    float DrawnAlpha() { return world->System<ScreenOverlay>().Draws().back().color.w; }
};

TEST_F(EasyFaderTest, AFirstFadeOutStartsNearlyOpaqueAndClearsOverItsDuration) {
    EasyFader::FadeOut(world.world(), kBlack, 2);
    EXPECT_FLOAT_EQ(Cover(), 0.999f);
    world.Seconds(1);
    // Half of the two seconds takes off half of the full range: 0.999 - 0.5 = 0.499.
    EXPECT_NEAR(Cover(), 0.499f, 1e-3);
    world.Seconds(1);
    EXPECT_EQ(Cover(), 0);
    EXPECT_FALSE(EasyFader::instance->Started);
    EXPECT_EQ(DrawnAlpha(), 0); // drawn every frame, also when clear
}

TEST_F(EasyFaderTest, AZeroFadeInReplacedAtOnceByAFadeOutShowsNothing) {
    EasyFader::FadeIn(world.world(), kBlack, 0);
    EasyFader::FadeOut(world.world(), kBlack, 2);
    // The first FadeIn began at 0.001 and no frame has run, so the FadeOut inherits that value and
    // not the 0.999 of a first FadeOut.
    EXPECT_FLOAT_EQ(Cover(), 0.001f);
    world.Frames(1);
    EXPECT_EQ(Cover(), 0);
}

TEST_F(EasyFaderTest, AHurtFlashPeaksNearlyOpaqueRedAndIsGoneInAboutATenthOfASecond) {
    EasyFader::FadeOut(world.world(), kBlack, 0);
    world.Frames(1); // a clear cover to start from
    EasyFader::FadeIn(world.world(), kRed, 0.05f);
    world.Frames(3); // 0.05 s
    EXPECT_GT(Cover(), 0.9f);
    EXPECT_EQ(world->System<ScreenOverlay>().Draws().back().color, Color(1, 0, 0, Cover()));
    EasyFader::FadeOut(world.world(), kRed, 0.05f);
    world.Frames(3);
    EXPECT_LT(Cover(), 0.1f);
}

TEST_F(EasyFaderTest, GameClockFadesStopWithTheGameClockRealClockFadesDoNot) {
    EasyFader::FadeOut(world.world(), kBlack, 0);
    world.Frames(1);
    world->SetTimeScale(0);
    EasyFader::FadeIn(world.world(), kBlack, 1);
    world.Seconds(0.5);
    // With the time scale at 0 the half second adds nothing to a fade on the game clock.
    EXPECT_EQ(Cover(), 0);
    game::FadeOptions onTheRealClock;
    onTheRealClock.ignoreTimeDelta = true;
    EasyFader::FadeIn(world.world(), kBlack, 1, onTheRealClock);
    world.Seconds(0.5);
    // Half a second of a one-second fade gives 0.5, although the time scale is still 0.
    EXPECT_NEAR(Cover(), 0.5f, 0.05f);
}

TEST_F(EasyFaderTest, ACallbackRunsOnceAndOneSetByItIsDropped) {
    int first = 0;
    int second = 0;
    game::FadeOptions then;
    then.callback = [&] { ++second; };
    game::FadeOptions whenBlack;
    whenBlack.callback = [&] {
        ++first;
        EasyFader::FadeOut(world.world(), kBlack, 0.1f, then);
    };
    EasyFader::FadeIn(world.world(), kBlack, 0.1f, whenBlack);
    // Longer than both 0.1 s fades together, so the second callback would have run by now if it
    // had been kept.
    world.Seconds(0.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(EasyFaderTest, TheFaderOutlivesSceneChanges) {
    ASSERT_TRUE(world.Load("A", R"({"objects": []})"));
    EasyFader::FadeIn(world.world(), kBlack, 2);
    world.content().AddScene("B", R"({"objects": []})");
    world->LoadScene("B");
    world.Frames(1);
    EXPECT_TRUE(EasyFader::instance);
    // One frame is far less than the two-second fade, so Started shows that the fade itself goes
    // on in the new scene.
    EXPECT_TRUE(EasyFader::instance->Started);
}

} // namespace
