// Timed sequences: when they run, when they resume, and how they end.

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Holds small sequences that each show one way to wait or to end. They record their progress in
// steps, or in a variable of the test where the component may be gone by the time of the check.
class Scripted : public Component {
public:
    std::vector<std::string> steps;

    Sequence WaitThenMark(double seconds, std::string mark) {
        steps.push_back("begin");
        co_await WaitSeconds(seconds);
        steps.push_back(mark);
    }
    Sequence RealWaitThenMark(double seconds) {
        co_await WaitRealSeconds(seconds);
        steps.push_back("real");
    }
    // Waits before it counts, so starting it leaves the counter at 0. The counter belongs to the
    // test and must outlive the sequence.
    Sequence CountFrames(int* counter) {
        for (;;) {
            co_await NextFrame();
            ++*counter;
        }
    }
    Sequence Outer() {
        steps.push_back("outer begin");
        // Runs Inner up to its first wait straight away, then holds Outer until Inner has ended.
        co_await Inner();
        steps.push_back("outer end");
    }
    Sequence Inner() {
        steps.push_back("inner begin");
        co_await WaitSeconds(0.5);
        steps.push_back("inner end");
    }
    Sequence Immediate() {
        steps.push_back("immediate");
        // Makes this a coroutine; without a co_ keyword it would be a plain function that returns
        // nothing.
        co_return;
    }
    Sequence AwaitImmediate() {
        co_await Immediate();
        steps.push_back("after immediate");
    }
    Sequence WaitFor(SequenceHandle other) {
        co_await other;
        steps.push_back("other ended");
    }
    // The loop has no way out, so the guard's destructor can run only when the suspended sequence
    // itself is destroyed. The flag lives in the test and can be read afterwards.
    Sequence Guarded(bool* destroyedLocal) {
        struct Guard {
            bool* flag;
            ~Guard() { *flag = true; }
        } guard{destroyedLocal};
        for (;;)
            co_await NextFrame();
    }
    Sequence StopSelfThenMark() {
        co_await NextFrame();
        StopAllSequences();
        steps.push_back("still running after stop"); // runs to the next wait, then ends
        co_await NextFrame();
        steps.push_back("must never run");
    }
    // Puts its own object away, then waits for a nested sequence: the nested one must never run.
    Sequence DeactivateSelfThenAwait(bool destroy) {
        // Waiting first means the object is put away while the world is resuming the sequence, not
        // from inside StartSequence.
        co_await NextFrame();
        if (destroy)
            world().DestroyImmediate(&gameObject());
        else
            gameObject().SetActive(false);
        co_await Inner();
        steps.push_back("must never run");
    }
    Sequence AtEndOfFrame() {
        co_await EndOfFrame();
        steps.push_back("end of frame");
    }
    // Throws after a wait, so the error comes up during a frame and not in the caller of
    // StartSequence.
    Sequence FailOnNextFrame() {
        co_await NextFrame();
        throw std::runtime_error("a broken step");
    }
};

struct SequenceTest : ::testing::Test {
    TestWorld world;
    // Members are set up in the order they are declared, so the world must stand above the
    // component made from it.
    Scripted* scripted = world->CreateObject("S")->AddComponent<Scripted>();
};

TEST_F(SequenceTest, TheFirstStepRunsAtOnce) {
    scripted->StartSequence(scripted->WaitThenMark(1, "done"));
    // "begin" is there before any frame has run: StartSequence itself carries the sequence to its
    // first wait.
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, AOneSecondWaitEndsOnTheSixtiethFrame) {
    scripted->StartSequence(scripted->WaitThenMark(1, "done"));
    // A frame lasts a sixtieth of a second, so after 59 of them the wait is one frame short and
    // "begin" is still the only step.
    world.Frames(59);
    EXPECT_EQ(scripted->steps.size(), 1u);
    world.Frames(1);
    EXPECT_EQ(scripted->steps.back(), "done");
}

TEST_F(SequenceTest, TimeScaleZeroStopsGameTimeWaitsButNotRealTimeWaits) {
    world->SetTimeScale(0);
    scripted->StartSequence(scripted->WaitThenMark(1, "scaled"));
    scripted->StartSequence(scripted->RealWaitThenMark(1));
    world.Seconds(5);
    // Five seconds have gone by, but none of them counted for the scaled wait, which therefore
    // needs its full second once the scale is back at 1.
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"begin", "real"}));
    world->SetTimeScale(1);
    world.Seconds(1);
    EXPECT_EQ(scripted->steps.back(), "scaled");
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameStartingTheFollowingFrame) {
    int frames = 0;
    scripted->StartSequence(scripted->CountFrames(&frames));
    EXPECT_EQ(frames, 0);
    world.Frames(3);
    EXPECT_EQ(frames, 3);
}

TEST_F(SequenceTest, StopOneAndStopAll) {
    int a = 0;
    int b = 0;
    SequenceHandle first = scripted->StartSequence(scripted->CountFrames(&a));
    scripted->StartSequence(scripted->CountFrames(&b));
    world.Frames(1);
    scripted->StopSequence(first);
    EXPECT_FALSE(first.IsRunning());
    world.Frames(2);
    // One frame before the stop gives 1. The other counter goes on for two more frames, reaching
    // 3, which shows that stopping by handle touches that sequence alone.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    scripted->StopAllSequences();
    world.Frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(world->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AStoppedSequenceIsDestroyedAndItsLocalsCleanedUp) {
    bool cleaned = false;
    SequenceHandle handle = scripted->StartSequence(scripted->Guarded(&cleaned));
    world.Frames(1);
    EXPECT_FALSE(cleaned);
    scripted->StopSequence(handle);
    EXPECT_TRUE(cleaned);
}

TEST_F(SequenceTest, ASequenceThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    scripted->StartSequence(scripted->StopSelfThenMark());
    // More frames than needed: the second wait would be over well within them, so the missing last
    // step shows that the sequence ended there.
    world.Frames(3);
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"still running after stop"}));
    EXPECT_EQ(world->Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, SequencesOfADestroyedComponentOrDeactivatedObjectNeverResume) {
    int onDestroyed = 0;
    int onDeactivated = 0;
    scripted->StartSequence(scripted->CountFrames(&onDestroyed));
    auto* other = world->CreateObject("T")->AddComponent<Scripted>();
    other->StartSequence(other->CountFrames(&onDeactivated));
    world.Frames(1);

    // Removes the component only; its object stays. The next line does the opposite, keeping the
    // component and switching its object off.
    world->DestroyImmediate(scripted);
    other->gameObject().SetActive(false);
    world.Frames(3);
    // Switching the object on again does not revive the sequence, so the count stays at the 1 from
    // the first frame.
    other->gameObject().SetActive(true);
    world.Frames(3);
    EXPECT_EQ(onDestroyed, 1);
    EXPECT_EQ(onDeactivated, 1);
}

TEST_F(SequenceTest, ASequenceThatPutsItsObjectAwayStartsNoNestedSequence) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto* owner = world->CreateObject("Owner")->AddComponent<Scripted>();
        owner->StartSequence(owner->DeactivateSelfThenAwait(destroy));
        // One second, longer than Inner's wait of half a second, so a nested sequence wrongly
        // begun would have had time to leave its marks.
        world.Frames(60);
        EXPECT_EQ(world->Sequences().RunningCount(), 0u);
        // After destruction the owner must not be read, so that pass relies on the running count
        // alone.
        if (!destroy) {
            EXPECT_TRUE(owner->steps.empty()); // the nested one never began
        }
    }
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopItsSequences) {
    int frames = 0;
    scripted->StartSequence(scripted->CountFrames(&frames));
    // Unlike deactivating the object, this leaves the sequences running; only the component's own
    // calls are held back.
    scripted->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(frames, 2);
}

TEST_F(SequenceTest, AwaitingANestedSequenceResumesWhenItEnds) {
    scripted->StartSequence(scripted->Outer());
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    // Exactly Inner's wait and no frame more, so Outer must go on in the same frame in which Inner
    // ends.
    world.Seconds(0.5);
    EXPECT_EQ(scripted->steps,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(SequenceTest, AwaitingASequenceThatEndsAtOnceGoesStraightOn) {
    scripted->StartSequence(scripted->AwaitImmediate());
    // No frame has run: a nested sequence that ends without waiting costs its caller no delay.
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"immediate", "after immediate"}));
}

TEST_F(SequenceTest, WaitingForAnotherRunningSequence) {
    SequenceHandle timer = scripted->StartSequence(scripted->WaitThenMark(0.25, "timer"));
    scripted->StartSequence(scripted->WaitFor(timer));
    // The waiter gets no extra frame after the timer ends; it goes on within the same quarter of a
    // second.
    world.Seconds(0.25);
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"begin", "timer", "other ended"}));
}

TEST_F(SequenceTest, AWaiterGoesOnWhenTheSequenceItWaitsForIsStopped) {
    int frames = 0;
    SequenceHandle counter = scripted->StartSequence(scripted->CountFrames(&frames));
    scripted->StartSequence(scripted->WaitFor(counter));
    world.Frames(1);
    // Being stopped counts as an end for those who wait. Otherwise the waiter would hang for good,
    // since the counter does not finish by itself.
    scripted->StopSequence(counter);
    world.Frames(1);
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"other ended"}));
}

TEST_F(SequenceTest, EndOfFrameWaitsResumeAfterTheFrameIsRendered) {
    scripted->StartSequence(scripted->AtEndOfFrame());
    EXPECT_TRUE(scripted->steps.empty());
    world.Frames(1);
    EXPECT_EQ(scripted->steps, (std::vector<std::string>{"end of frame"}));
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    scripted->gameObject().SetActive(false);
    // Calling WaitThenMark only creates the sequence. Its body does not begin until it is started,
    // so a refused one leaves not even "begin".
    SequenceHandle handle = scripted->StartSequence(scripted->WaitThenMark(1, "x"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(scripted->steps.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "was not started"));
}

// ---- end hooks ----------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    std::function<Sequence(Scripted&, int* frames)> make;
    // Brings about the ending under test. It is called once the sequence has had a frame, and does
    // nothing where that frame already ended it.
    std::function<void(TestWorld&, Scripted&, SequenceHandle)> end; // after one frame of it
    SequenceEnd expected;
};

TEST(SequenceEndHook, RunsOnceHoweverTheSequenceEnds) {
    const auto counting = [](Scripted& owner, int* frames) { return owner.CountFrames(frames); };
    const EndCase cases[] = {
        {"finished", [](Scripted& owner, int*) { return owner.WaitThenMark(0.25, "done"); },
         [](TestWorld& world, Scripted&, SequenceHandle) { world.Seconds(0.25); }, SequenceEnd::Finished},
        {"stopped", counting,
         [](TestWorld&, Scripted& owner, SequenceHandle handle) { owner.StopSequence(handle); },
         SequenceEnd::Stopped},
        {"owner deactivated", counting,
         [](TestWorld&, Scripted& owner, SequenceHandle) { owner.gameObject().SetActive(false); },
         SequenceEnd::Stopped},
        {"owner destroyed", counting,
         [](TestWorld& world, Scripted& owner, SequenceHandle) {
             world->DestroyImmediate(&owner.gameObject());
         },
         SequenceEnd::Stopped},
        {"failed", [](Scripted& owner, int*) { return owner.FailOnNextFrame(); },
         [](TestWorld&, Scripted&, SequenceHandle) {}, SequenceEnd::Failed},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, since some endings destroy or switch off the owner.
        TestWorld world;
        auto* owner = world->CreateObject("Owner")->AddComponent<Scripted>();
        std::vector<SequenceEnd> heard;
        int frames = 0;
        SequenceHandle handle = owner->StartSequence(
            c.make(*owner, &frames).OnEnd([&](SequenceEnd how) { heard.push_back(how); }));
        world.Frames(1);
        c.end(world, *owner, handle);
        // Extra frames give a hook that wrongly runs twice the chance to show up as a second
        // entry.
        world.Frames(3);
        EXPECT_EQ(heard, std::vector<SequenceEnd>{c.expected});
        EXPECT_EQ(world->Sequences().RunningCount(), 0u);
    }
}

TEST(SequenceEndHook, RunsForASequenceThatNeverStartedAndWhenTheWorldGoes) {
    // Declared outside the block because the hooks write to it while the world is being torn down.
    std::vector<SequenceEnd> heard;
    const auto hear = [&](SequenceEnd how) { heard.push_back(how); };
    int frames = 0;
    {
        TestWorld world;
        auto* owner = world->CreateObject("Owner")->AddComponent<Scripted>();
        auto* asleep = world->CreateObject("Asleep")->AddComponent<Scripted>();
        asleep->gameObject().SetActive(false);
        asleep->StartSequence(asleep->CountFrames(&frames).OnEnd(hear)); // refused
        // The hook has already run inside StartSequence: a refused sequence reports Stopped, so a
        // caller relying on the hook for cleanup still gets it.
        EXPECT_EQ(heard, std::vector<SequenceEnd>{SequenceEnd::Stopped});
        owner->StartSequence(owner->CountFrames(&frames).OnEnd(hear));
        // With no owner, there is no component or object whose end could stop it; here the world's
        // end does.
        world->Sequences().Start(nullptr, owner->CountFrames(&frames).OnEnd(hear)); // a free one
        world.Frames(1);
        EXPECT_EQ(heard.size(), 1u);
    }
    // One from the refused start and two from the sequences still running when the world went.
    EXPECT_EQ(heard, std::vector<SequenceEnd>(3, SequenceEnd::Stopped));
}

TEST(SequenceEndHook, TwoHooksRunInTheOrderGivenAndAHookMayNotStartASequence) {
    TestWorld world;
    auto* owner = world->CreateObject("Owner")->AddComponent<Scripted>();
    std::vector<std::string> heard;
    int frames = 0;
    // Optional, so that a hook that never came this far can be told from one whose start was
    // refused.
    std::optional<SequenceHandle> startedFromHook;
    SequenceHandle handle =
        owner->StartSequence(owner->CountFrames(&frames)
                                 .OnEnd([&](SequenceEnd) { heard.push_back("first"); })
                                 .OnEnd([&](SequenceEnd) {
                                     heard.push_back("second");
                                     startedFromHook = owner->StartSequence(owner->CountFrames(&frames));
                                 }));
    world.Frames(1);
    // The hooks run inside this call, so their results can be checked without another frame.
    owner->StopSequence(handle);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(startedFromHook.has_value());
    // The start from the hook returns a handle like any other, but nothing runs behind it; the
    // refusal shows in the log and in the running count.
    EXPECT_FALSE(startedFromHook->IsRunning());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "may not start another"));
    EXPECT_EQ(world->Sequences().RunningCount(), 0u);
}

} // namespace
