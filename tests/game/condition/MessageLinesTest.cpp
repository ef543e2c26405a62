// The hero's message line and the inventory log: how long a message shows, and that a new one
// replaces the old at once.

#include "game/messages/HeroText.h"
#include "game/inventory/InventoryLogText.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::HeroText;
using game::InventoryLogText;
using testing_support::GameWorld;

namespace {

// Loads the two lines without running a frame, so the tests begin at time zero. The message text
// starts with alpha 0, which is clear.
struct MessageLinesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.Load("Lines", R"({"objects": [
            {"name": "Message", "components": [{"type": "Text", "color": [1, 1, 1, 0]}, {"type": "HeroText"}]},
            {"name": "Log", "components": [{"type": "Text"}, {"type": "InventoryLogText"}]}]})"));
        line = world->Find("Message")->GetComponent<Text>();
        log = world->Find("Log")->GetComponent<Text>();
    }
    GameWorld world;
    // Borrowed from the scene: the world owns both components.
    Text* line = nullptr;
    Text* log = nullptr;
};

TEST_F(MessageLinesTest, AMessageFadesInStaysThreeSecondsAndFadesOut) {
    HeroText::Instance->hero("You found a gold key", 0.5f);
    EXPECT_EQ(line->text, "You found a gold key");
    EXPECT_EQ(line->color.w, 0);
    world.Seconds(0.25);
    // Half of the 0.5 s fade-in. The tolerance of 0.05 equals 0.025 s of fading, which leaves room
    // for the length of a frame.
    EXPECT_NEAR(line->color.w, 0.5f, 0.05f);
    world.Seconds(0.3);
    // Tested as at least 1, and later as at most 0, so a fade may step past its end.
    EXPECT_GE(line->color.w, 1);
    world.Seconds(2.5); // still in its three seconds
    EXPECT_GE(line->color.w, 1);
    // The waits now add up to 4.25 s, past the fade-in, the three seconds and the fade-out.
    world.Seconds(1.2);
    EXPECT_LE(line->color.w, 0);
    EXPECT_FALSE(HeroText::Instance->IsShowing());
}

TEST_F(MessageLinesTest, OfTwoMessagesInOneFrameOnlyTheSecondIsSeen) {
    HeroText::Instance->hero("first", 0.5f);
    HeroText::Instance->hero("Level up!\n3", 0.5f);
    // Longer than a whole fade-in, so the first message would have had time to come back.
    world.Seconds(1);
    EXPECT_EQ(line->text, "Level up!\n3");
}

TEST_F(MessageLinesTest, AMessageDuringAFadeOutStartsAgainFromClear) {
    HeroText::Instance->hero("first", 0.5f);
    // The fade-out begins at 0.5 + 3 = 3.5 s, so this is 0.2 s into it.
    world.Seconds(3.7); // fading out
    ASSERT_LT(line->color.w, 1);
    HeroText::Instance->hero("second", 0.5f);
    EXPECT_LT(line->color.w, 0.05f); // cleared, and the first frame's share of the fade-in added
    EXPECT_EQ(line->text, "second");
}

TEST_F(MessageLinesTest, AnInventoryMessageShowsFourSecondsAndANewOneGetsItsOwnFour) {
    InventoryLogText::Instance->Popup("A rusty key");
    world.Seconds(2);
    InventoryLogText::Instance->Popup("You dropped the key");
    // 5.9 s after the first message, whose own four seconds ended at 4 s. That earlier end must
    // not clear the second message, which is due to go at 6 s.
    world.Seconds(3.9);
    EXPECT_EQ(log->text, "You dropped the key");
    world.Seconds(0.2);
    EXPECT_EQ(log->text, "");
}

TEST_F(MessageLinesTest, AnEmptyInventoryMessageClearsTheLineAtOnce) {
    InventoryLogText::Instance->Popup("A rusty key");
    // No frame runs before the check, so the call itself has to clear the text.
    InventoryLogText::Instance->Popup("");
    EXPECT_EQ(log->text, "");
}

} // namespace
