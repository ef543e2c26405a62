// The animation controller: triggers along transitions, clips that end and move on, Play, and
// a controller read from scene data.
#include "engine/animation/Animator.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// A lever: "Idle" (looping), "Pull" (0.5 s, then "Down"), "Down" (holds); "Pull" from Idle only,
// "Reset" from any state back to Idle.
constexpr const char* kLeverScene = R"({"objects": [{"name": "Lever", "components": [{"type": "Animator",
    "states": [{"name": "Idle", "length": 1, "loop": true},
               {"name": "Pull", "length": 0.5, "next": "Down"},
               {"name": "Down", "length": 0.25}],
    "transitions": [{"from": "Idle", "trigger": "Pull", "to": "Pull"},
                    {"trigger": "Reset", "to": "Idle"}]}]}]})";

// Each test gets a fresh world holding the lever scene, with `animator` pointing at the lever's
// one Animator. The tests set triggers or call Play, let frames run, and then read the state back.
// A trigger only asks for a move, so a frame has to pass before the new state can be expected.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test on the one global registry, so registering the same types again
        // has to be harmless.
        RegisterEngineTypes(TypeRegistry::Global());
        // A fatal failure here returns before the lookup below and keeps the test body from
        // running, so the tests use `animator` without a null check.
        ASSERT_TRUE(world.Load("Test", kLeverScene));
        animator = world->Find("Lever")->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    TestWorld world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveAlongTransitionsAndClipsMoveOnWhenTheyEnd) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->FirstClipLength(), 1);
    world.Seconds(1.5);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // 1.5 s over a clip of 1 s gives 1.5: the value is not wrapped back to 0.5. The tolerance is a
    // little more than one frame of 1/60 s.
    EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 0.02f) << "a loop counts its rounds";

    animator->SetTrigger("Pull");
    world.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Pull");
    // Taking the transition uses the trigger up; left set, it would fire again on the next return
    // to Idle.
    EXPECT_FALSE(animator->IsTriggerSet("Pull"));
    // Together with the frame above this stays below the clip's 0.5 s; the 0.1 s that follows
    // carries it past the end.
    world.Seconds(0.45);
    EXPECT_EQ(animator->CurrentState(), "Pull");
    world.Seconds(0.1);
    EXPECT_EQ(animator->CurrentState(), "Down");
    world.Seconds(1);
    EXPECT_EQ(animator->CurrentState(), "Down") << "a clip without a next state holds";

    animator->SetTrigger("Reset"); // from any state
    world.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, PendingUnknownAndResetTriggers) {
    // A trigger no transition names is dropped harmlessly.
    animator->SetTrigger("Dance");
    EXPECT_FALSE(animator->IsTriggerSet("Dance"));
    // One that cannot be taken from here waits until it can.
    animator->Play("Down");
    animator->SetTrigger("Pull");
    world.Frames(3);
    EXPECT_EQ(animator->CurrentState(), "Down");
    EXPECT_TRUE(animator->IsTriggerSet("Pull"));
    // Play changes the state but leaves the pending trigger alone, so the next frame takes Idle to
    // Pull.
    animator->Play("Idle");
    world.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Pull");
    // ResetTrigger takes it back.
    animator->Play("Idle");
    animator->SetTrigger("Pull");
    // Without this call the frame below would end in Pull, as it did just above.
    animator->ResetTrigger("Pull");
    world.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStillAndPlayingAnUnknownStateChangesNothing) {
    animator->Play("Pull");
    animator->SetEnabled(false);
    // Four times the length of Pull, yet none of it counts: after enabling, the clip still needs
    // its full 0.5 s.
    world.Seconds(2);
    EXPECT_EQ(animator->CurrentState(), "Pull");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0);
    animator->SetEnabled(true);
    world.Seconds(0.6);
    EXPECT_EQ(animator->CurrentState(), "Down");

    animator->Play("Missing");
    EXPECT_EQ(animator->CurrentState(), "Down");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no state \"Missing\""));
}

TEST_F(AnimatorTest, BadControllerDataIsReportedByName) {
    // Loading succeeds in spite of the bad entries; they show up only as logged errors, each
    // giving the object, the list index and the offending name.
    ASSERT_TRUE(world.Load("Bad", R"({"objects": [{"name": "Broken", "components": [{"type": "Animator",
        "states": [{"name": "Idle", "length": 0}], "transitions": [{"trigger": "Go", "to": "Nowhere"}]}]}]})"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "\"Broken\" Animator.states[0] \"Idle\": length must be above 0"));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "\"Broken\" Animator.transitions[0]: target state \"Nowhere\""));
}

} // namespace
