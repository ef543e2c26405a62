// Signals and providers: subscriptions that end with their owner, and emits that survive what
// their handlers do meanwhile.

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Provider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// An empty component, because a subscription needs only an owner whose lifetime can end.
struct Listener : Component {};

struct SignalTest : ::testing::Test {
    // Puts each listener on an object of its own, so one can be put to sleep or destroyed without
    // touching the others.
    Listener* MakeListener(const char* name) { return world->CreateObject(name)->AddComponent<Listener>(); }

    TestWorld world;
    Signal<int> signal;
    std::vector<std::string> heard;
};

TEST_F(SignalTest, ASubscriptionEndsWithItsOwnerWithoutAnUnsubscribe) {
    Listener* kept = MakeListener("Kept");
    Listener* destroyedAtOnce = MakeListener("At once");
    Listener* destroyedLater = MakeListener("Later");
    Listener* asleep = MakeListener("Asleep");
    signal.Subscribe(kept, [&](int value) { heard.push_back("kept " + std::to_string(value)); });
    signal.Subscribe(destroyedAtOnce, [&](int) { heard.push_back("at once"); });
    signal.Subscribe(destroyedLater, [&](int) { heard.push_back("later"); });
    signal.Subscribe(asleep, [&](int) { heard.push_back("asleep"); });
    asleep->gameObject().SetActive(false); // an inactive owner still hears

    // Two ways for an owner to go: a component destroyed on the spot, and a whole object handed to
    // Destroy, which gets a frame to take effect before the emit.
    world->DestroyImmediate(destroyedAtOnce);
    world->Destroy(&destroyedLater->gameObject());
    world.Frames(1);
    signal.Emit(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept 7", "asleep"}));
    // Four subscribed and two owners are gone, so 2 remain; the sleeping one still counts.
    EXPECT_EQ(signal.SubscriberCount(), 2u);

    // Unsubscribing goes by owner, so no handle from Subscribe has to be kept.
    signal.Unsubscribe(kept);
    heard.clear();
    signal.Emit(8);
    EXPECT_EQ(heard, std::vector<std::string>{"asleep"});
}

TEST_F(SignalTest, HandlersMayUnsubscribeOrSubscribeWhileBeingCalled) {
    Listener* first = MakeListener("First");
    Listener* second = MakeListener("Second");
    Listener* third = MakeListener("Third");
    // The handler writes to its captures after it has unsubscribed, so the signal must keep the
    // running closure alive until it returns.
    signal.Subscribe(first, [&, first](int) {
        heard.push_back("first, leaving");
        signal.Unsubscribe(first); // itself, while being called
        heard.push_back("first, still running");
    });
    signal.Subscribe(second, [&](int value) {
        heard.push_back("second");
        // Emit(1) passes this line and swaps the third handler; Emit(2) stops here, so the swap
        // happens only once.
        if (value > 1) return;
        signal.Unsubscribe(third); // one not yet called this time
        // A subscription made during an emit waits for the next one. The old handler is already
        // gone, so the third listener hears nothing of value 1.
        signal.Subscribe(third, [&](int) { heard.push_back("third, anew"); });
    });
    signal.Subscribe(third, [&](int) { heard.push_back("third, old"); });
    signal.Emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first, leaving", "first, still running", "second"}));
    heard.clear();
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "third, anew"}));
}

TEST_F(SignalTest, AHandlerThatDestroysOwnersMidEmitRunsOnAndTheDestroyedAreSkipped) {
    Listener* destroyer = MakeListener("Destroyer");
    Listener* victim = MakeListener("Victim");
    const std::string words(200, 'w'); // a capture of some size, freed if the handler were
    signal.Subscribe(destroyer, [&, words, destroyer, victim](int) {
        // The victim goes before its turn, so it must be skipped although it was subscribed when
        // the emit began. The destroyer then ends its own subscription while its handler is
        // running.
        world->DestroyImmediate(&victim->gameObject());
        world->DestroyImmediate(&destroyer->gameObject());
        heard.push_back(words.substr(0, 3)); // reads its captures after its owner is gone
        // If the destroyer still counted as subscribed, this nested emit would enter the same
        // handler again.
        signal.Emit(2);                      // and emits again: nobody is left to hear
    });
    signal.Subscribe(victim, [&](int) { heard.push_back("victim"); });
    signal.Emit(1);
    EXPECT_EQ(heard, std::vector<std::string>{"www"});
    EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(Provider, TheAnswerEndsWithItsOwnerAndALaterOneReplacesIt) {
    TestWorld world;
    Provider<float> speed;
    // The argument of Get is the answer used while nobody provides one, here 1.
    EXPECT_EQ(speed.Get(1), 1);
    auto* spellBook = world->CreateObject("Spell book")->AddComponent<Listener>();
    auto* potion = world->CreateObject("Potion")->AddComponent<Listener>();
    speed.Provide(spellBook, [] { return 1.3f; });
    EXPECT_EQ(speed.Get(1), 1.3f);
    speed.Provide(potion, [] { return 2.0f; });
    // Withdraw acts only for the owner whose answer is current, so a late withdrawal by a replaced
    // owner leaves 2.0 standing.
    speed.Withdraw(spellBook); // not the one answering now
    EXPECT_EQ(speed.Get(1), 2.0f);
    // The spell book is still alive, yet its replaced answer does not come back: Get falls back to
    // its argument.
    world->DestroyImmediate(potion);
    EXPECT_FALSE(speed.IsProvided());
    EXPECT_EQ(speed.Get(1), 1);
}

} // namespace
