// The tween: which fractions it applies in which frames, and when the sequence goes on.

#include "engine/core/Tween.h"
#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Records what its tweens apply and when its sequences resume. The sequences use the component
// through this, so they rely on it staying alive while they run.
class Mover : public Component {
public:
    std::vector<float> applied; // every fraction, in order
    std::uint64_t wentOnAt = 0; // the frame in which the sequence went on after the tween

    Sequence Move(double duration) {
        // The sequence is suspended here until the tween ends, so the line below records the frame
        // of resumption and not that of the last fraction.
        co_await Tween(duration, [this](float fraction) { applied.push_back(fraction); });
        wentOnAt = Time().frameCount;
    }
    Sequence MoveWhileAllowed(double duration, int frames) {
        co_await Tween(duration, [this, frames](float fraction) {
            // Checked before recording: with frames = 3, three fractions are stored and the fourth
            // call returns false. The count is taken from the list, which must therefore be empty
            // at the start.
            if (static_cast<int>(applied.size()) == frames) return false;
            applied.push_back(fraction);
            return true;
        });
        wentOnAt = Time().frameCount;
    }
    Sequence MoveAtSpeed(double duration, const float* speed) {
        // Copies the pointer and not the speed, so each call sees the current value. The float it
        // points to must outlive the sequence.
        co_await Tween([=] { return duration / *speed; },
                       [this](float fraction) { applied.push_back(fraction); });
        wentOnAt = Time().frameCount;
    }
};

struct TweenTest : ::testing::Test {
    TestWorld world;
    // Initialised from world, so it has to be declared after it.
    Mover* mover = world->CreateObject("Mover")->AddComponent<Mover>();
    std::uint64_t startFrame = 0;

    void Start(Sequence sequence) {
        world.Frames(1);
        // Taken just before the sequence starts, so the tests can count frames from here whatever
        // number the world has reached.
        startFrame = world->Time().frameCount;
        mover->StartSequence(std::move(sequence));
    }
};

struct FramesCase {
    double duration;
    int framesToEnd; // frames after the start frame until the one that applies exactly 1
};

TEST_F(TweenTest, ReachesExactlyOneOnTheLastFrameAndGoesOnInTheFrameAfter) {
    // Frames last 1/60 s: 0.4 * 60 = 24, while 60 / 7 is about 8.57 and needs a 9th frame. A
    // duration of 0 applies 1 in the start frame itself.
    const FramesCase cases[] = {{0.4, 24}, {0.1, 6}, {0.2, 12}, {1.0 / 7, 9}, {0, 0}};
    for (const FramesCase& c : cases) {
        SCOPED_TRACE(c.duration);
        mover->applied.clear();
        Start(mover->Move(c.duration));
        EXPECT_EQ(mover->applied.size(), 1u) << "the first fraction is applied at once";
        world.Frames(c.framesToEnd);
        // Fatal on a mismatch, because the lines below index into the list.
        ASSERT_EQ(mover->applied.size(), static_cast<std::size_t>(c.framesToEnd) + 1);
        EXPECT_EQ(mover->applied.back(), 1.0f);
        // With duration 0 there is a single fraction, so there is no earlier one to look at and
        // the division below would be by zero.
        if (c.framesToEnd > 0) {
            EXPECT_LT(mover->applied[mover->applied.size() - 2], 1.0f);
            EXPECT_NEAR(mover->applied[1], 1.0 / 60 / c.duration, 1e-5);
        }
        // The frame that applies 1 still belongs to the tween; the sequence resumes one frame
        // later.
        EXPECT_EQ(mover->wentOnAt, 0u);
        world.Frames(1);
        EXPECT_EQ(mover->wentOnAt, startFrame + c.framesToEnd + 1);
        EXPECT_EQ(mover->applied.size(), static_cast<std::size_t>(c.framesToEnd) + 1) << "1 is applied once";
        mover->wentOnAt = 0;
    }
}

TEST_F(TweenTest, ADurationAskedEachFrameMovesToTheFractionItGivesAtOnce) {
    float speed = 1;
    Start(mover->MoveAtSpeed(0.4, &speed));
    world.Frames(6); // a quarter of the way
    EXPECT_NEAR(mover->applied.back(), 0.25, 1e-5);
    speed = 2; // now the whole takes 0.2 s, of which 0.1 s have passed
    world.Frames(1);
    // Elapsed time is kept and the fraction worked out anew: 7/60 s of 0.2 s is 7/12, a jump from
    // 1/4 within one frame.
    EXPECT_NEAR(mover->applied.back(), 7.0 / 12, 1e-5);
    // Twelve frames in all make up 0.2 s, so the sequence goes on in the 13th.
    world.Frames(5);
    EXPECT_EQ(mover->applied.back(), 1.0f);
    world.Frames(1);
    EXPECT_EQ(mover->wentOnAt, startFrame + 13);
}

TEST_F(TweenTest, AnApplyThatSaysNoEndsItAndTheSequenceGoesOnInThatFrame) {
    Start(mover->MoveWhileAllowed(0.4, 3));
    // The start and two frames record three fractions, and the third frame is refused. Unlike a
    // tween that reaches 1, this one lets the sequence go on in the same frame.
    world.Frames(3);
    EXPECT_EQ(mover->applied.size(), 3u);
    EXPECT_EQ(mover->wentOnAt, startFrame + 3);
}

TEST_F(TweenTest, AStoppedTweenAppliesNothingMore) {
    Start(mover->Move(0.4));
    world.Frames(2);
    mover->gameObject().SetActive(false);
    // Only 22 of the 24 frames were still due, so 30 would be enough for a tween that had kept
    // running. The count of 0 below shows that the sequence has ended and is not merely paused.
    world.Frames(30);
    EXPECT_EQ(mover->applied.size(), 3u);
    EXPECT_EQ(mover->wentOnAt, 0u);
    EXPECT_EQ(world->Sequences().RunningCount(), 0u);
}

} // namespace
