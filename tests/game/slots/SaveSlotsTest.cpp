// The save slots in the real Dungeon: a slot saves and continues without touching the save file,
// a damaged slot is listed so and kept, autosaves take the oldest readable slot, the quick keys
// save and load the quick slot (and say so when there is none), and a slot keeps the picture
// the renderer gives of the next frame.

#include "game/slots/SaveSlots.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Files.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/DungeonWorld.h"
#include "tests/game/support/RunnerLines.h"

#include <gtest/gtest.h>


using namespace engine;
using game::GameManager;
using game::SaveSlots;
using game::SlotId;
using game::SlotState;
using testing_support::DungeonWorld;

namespace {

// Runs the save slots of a loaded Dungeon through SaveSlots itself, the quick keys, the runner's
// commands and the level-entered event, and judges most results by reading the slots back. The
// fixture's helpers share one world: Place moves the hero, Damage spoils a slot's file behind the
// slots' back, and Continue lets a load play out. A load only begins when it is asked for, so the
// hero's place may be checked only after Continue. The autosave test after a continue builds a
// world for each row instead.
constexpr SlotId kSlot3{SlotId::Kind::Named, 3};
constexpr SlotId kQuick{SlotId::Kind::Quick, 1};
const Vector3 kStart{4, 0, 52};
const Vector3 kElsewhere{16, 0, 28};

class SaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is static and outlives a test, so it is set here instead of being taken as an
        // earlier test left it. The world is a member and already built by now, which is why
        // GameManager::Instance can be used on the next line.
        game::SaveLoadSystem::encrypt = false;
        GameManager::Instance->Level = 1; // the hero came in through level 1's doorway
    }
    // Where a save puts the hero again: a teleport, as the runner's, moves what it records.
    void Place(const Vector3& cell, float heading) {
        game::GridCrawlerController::Instance->TeleportTo(cell, heading);
        world.Frames(2);
    }
    void Continue() { world.Seconds(1.2); } // the fade to black, the Dungeon again, the slot applied
    // Press and release each get a frame of their own, so tapping the same key again counts as a
    // new press.
    void Tap(const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    // Returns what the runner printed and reports failure through `failed`. Tests reuse one flag
    // over many lines, so it has to be written on success too.
    std::string Play(const std::string& line, bool& failed) {
        return testing_support::PlayLines(world.world(), line, failed);
    }
    // Writes the save file directly and leaves the info file alone. On a slot never saved this
    // makes a save without info, which is listed as damaged too. A failed assertion here ends only
    // this helper, not the test that called it.
    void Damage(SlotId slot, const std::string& text) {
        ASSERT_TRUE(Files::WriteText(SaveSlots::SaveFile(world.world(), slot), text).Ok());
    }

    DungeonWorld world{"forest", "level1"};
};

TEST_F(SaveSlotsTest, ASlotSavesWhatItShowsAndContinuesThereLeavingTheSaveFileAlone) {
    Place(kElsewhere, 180);
    ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3).Ok());
    const game::SlotListing listing = SaveSlots::Read(world.world(), kSlot3);
    ASSERT_EQ(listing.state, SlotState::Ready) << listing.problem;
    EXPECT_EQ(listing.info.level, "Level 1");
    EXPECT_EQ(listing.info.heroLevel, 1);
    // The time of saving changes with every run, so only its length is compared: 16 characters,
    // down to the minute.
    EXPECT_EQ(listing.info.savedAt.size(), std::string("2027-01-02 13:40").size());
    EXPECT_EQ(SaveSlots::Read(world.world(), {SlotId::Kind::Named, 4}).state, SlotState::Empty);

    // The hero is moved and turned away first, so finding him at kElsewhere facing 180 can only
    // come from the slot.
    Place(kStart, 90);
    ASSERT_TRUE(SaveSlots::Load(world.world(), kSlot3).Ok());
    Continue();
    EXPECT_EQ(world.Hero().transform().Position(), kElsewhere);
    EXPECT_NEAR(world.Hero().transform().EulerAngles().y, 180, 1e-3);
    EXPECT_EQ(world.Message(), "Game Loaded..");
    EXPECT_FALSE(Files::Exists(game::SaveLoadSystem::fullSavePath(world.world())));
}

TEST_F(SaveSlotsTest, ADamagedSlotIsListedSoKeptAndWrittenOverOnlyWhenThePlayerSaysSo) {
    const struct {
        const char* what;
        const char* saveText; // null: no save file beside the info
        bool writeInfo;
    } cases[] = {
        {"the save is not JSON", "{\"$type\": ", true},
        {"the save is JSON of another kind", "[1, 2, 3]", true},
        {"the info is missing", nullptr, false},
        {"the save is missing", nullptr, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each row starts from a whole slot; the `true` allows writing over a damaged one.
        ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3, true).Ok());
        const auto saveFile = SaveSlots::SaveFile(world.world(), kSlot3);
        const auto infoFile = SaveSlots::InfoFile(world.world(), kSlot3);
        if (each.saveText) Damage(kSlot3, each.saveText);
        // Null text alone does not delete the save: the row with the missing info has null text as
        // well, and there the save must stay so that only the info is gone.
        if (!each.saveText && each.writeInfo) {
            ASSERT_TRUE(Files::Delete(saveFile).Ok());
        }
        if (!each.writeInfo) {
            ASSERT_TRUE(Files::Delete(infoFile).Ok());
        }
        // Stays empty when the save was deleted, and the comparison further down is then skipped.
        const std::string kept = Files::Exists(saveFile) ? *Files::ReadText(saveFile) : "";

        const game::SlotListing listing = SaveSlots::Read(world.world(), kSlot3);
        EXPECT_EQ(listing.state, SlotState::Damaged);
        EXPECT_FALSE(listing.problem.empty());
        EXPECT_EQ(SaveSlots::ListingLine(listing), "3: damaged");

        // Without the permission to overwrite, a damaged slot can be neither saved nor loaded, and
        // the file must hold the same text after both attempts.
        EXPECT_FALSE(SaveSlots::Write(world.world(), kSlot3).Ok());
        EXPECT_FALSE(SaveSlots::Load(world.world(), kSlot3).Ok());
        EXPECT_FALSE(GameManager::Instance->loadGame); // nothing fades, nothing reloads
        if (!kept.empty()) {
            EXPECT_EQ(*Files::ReadText(saveFile), kept);
        }

        ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3, true).Ok()); // the player said yes
        EXPECT_EQ(SaveSlots::Read(world.world(), kSlot3).state, SlotState::Ready);
    }
}

TEST_F(SaveSlotsTest, AutosavesGoToAnEmptySlotThenTheOldestAndPassADamagedOneBy) {
    using Kind = SlotId::Kind;
    EXPECT_EQ(SaveSlots::NextAutoSlot(world.world()), (SlotId{Kind::Auto, 1}));
    // Written in turn, 1 is the oldest; writing it again makes the order 2, 3, 1. With 2 damaged
    // the choice falls on 3, and with all three damaged there is no slot to offer.
    for (int i : {1, 2, 3})
        ASSERT_TRUE(SaveSlots::Write(world.world(), {Kind::Auto, i}).Ok());
    ASSERT_TRUE(SaveSlots::Write(world.world(), {Kind::Auto, 1}).Ok()); // 2 is now the oldest
    EXPECT_EQ(SaveSlots::NextAutoSlot(world.world()), (SlotId{Kind::Auto, 2}));
    Damage({Kind::Auto, 2}, "not a save");
    EXPECT_EQ(SaveSlots::NextAutoSlot(world.world()), (SlotId{Kind::Auto, 3}));
    Damage({Kind::Auto, 1}, "not a save");
    Damage({Kind::Auto, 3}, "not a save");
    EXPECT_EQ(SaveSlots::NextAutoSlot(world.world()), std::nullopt);
}

TEST_F(SaveSlotsTest, EnteringAnotherLevelAutosavesOnceTheHeroStandsStill) {
    // Counts the filled autosave slots. This shows a new autosave only while an empty slot is
    // left: the test makes at most three, one for each slot, and a further one would write over a
    // slot without changing the count.
    const auto autosaves = [&] {
        int ready = 0;
        for (int i = 1; i <= SaveSlots::kAutoSlots; ++i)
            ready += SaveSlots::Read(world.world(), {SlotId::Kind::Auto, i}).state == SlotState::Ready;
        return ready;
    };
    // Level 1 may be another level than the one the start put him in: that is one autosave.
    game::LevelTrigger::levelEntered.Emit("Level 1");
    world.Frames(2);
    // The start may or may not have led to an autosave, so the later checks count from here.
    const int first = autosaves();
    ASSERT_LE(first, 1);
    game::LevelTrigger::levelEntered.Emit("Level 1"); // the level he is in, again
    world.Frames(2);
    EXPECT_EQ(autosaves(), first);
    GameManager::HoldPlayerInput(world.Hero(), true); // a story scene holds him
    game::LevelTrigger::levelEntered.Emit("Level 2");
    world.Frames(2);
    EXPECT_EQ(autosaves(), first);
    GameManager::HoldPlayerInput(world.Hero(), false);
    // No event is sent again: the autosave for Level 2 was put off while the hero was held and is
    // made once he is released.
    world.Frames(2);
    EXPECT_EQ(autosaves(), first + 1);
    game::LevelTrigger::levelEntered.Emit("Level 1");
    world.Frames(2);
    EXPECT_EQ(autosaves(), first + 2);
}

// A continued game whose hero the runner puts down in another level before the loaded scene's
// first frame enters that level in the first frame, before the walkers stand where the save put
// them: the autosave waits for the frame's end instead of being refused.
TEST(SaveSlotsAutosave, ALevelEnteredInTheFirstFrameAfterAContinueIsAutosavedOnceTheFrameHasRun) {
    // This test does not use the fixture, so its SetUp does not run and encryption is switched off
    // here.
    game::SaveLoadSystem::encrypt = false;
    struct Case {
        const char* what;
        const char* before; // the runner's line before the loaded scene's first frame, or ""
        bool autosaved;
    };
    const Case cases[] = {
        {"put down in the forest", "teleport -336 52 90", true},
        {"left in level 1, where he was saved", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DungeonWorld dungeon{"forest", "level1"};
        game::GridCrawlerController::Instance->TeleportTo(kStart, 90);
        dungeon.Frames(2);
        game::SaveLoadSystem::SaveNew(dungeon.world());
        GameManager::Instance->ContinueGame();
        // The old scene has already run frames, so a count of 0 means that the new one is loaded
        // and has not run its first. The loop must stop exactly there, as the runner's line has to
        // act before that frame; 300 frames bound the wait.
        for (int frame = 0; frame < 300 && dungeon->SceneFramesRun() != 0; ++frame)
            dungeon.Frames(1);
        ASSERT_EQ(dungeon->SceneFramesRun(), 0u) << "the Dungeon was not loaded again";
        const auto autosaves = [&] {
            int ready = 0;
            for (int i = 1; i <= SaveSlots::kAutoSlots; ++i)
                ready += SaveSlots::Read(dungeon.world(), {SlotId::Kind::Auto, i}).state == SlotState::Ready;
            return ready;
        };
        // Taken after the reload, so that autosaves made earlier in this world do not count.
        // Clearing the log likewise limits the error check to what follows.
        const int before = autosaves();
        Log::Clear();
        if (*c.before) {
            bool failed = false;
            const std::string printed = testing_support::PlayLines(dungeon.world(), c.before, failed);
            ASSERT_FALSE(failed) << printed;
        }
        dungeon.Frames(3);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        EXPECT_EQ(autosaves(), before + (c.autosaved ? 1 : 0));
    }
}

TEST_F(SaveSlotsTest, TheQuickKeysSaveAndLoadTheQuickSlotAndAQuickLoadWithoutOneSaysSo) {
    Tap("f9");
    EXPECT_EQ(world.Message(), "No quick save yet");
    EXPECT_FALSE(GameManager::Instance->loadGame);

    Place(kElsewhere, 0);
    Tap("f5");
    EXPECT_EQ(world.Message(), "Quick saved");
    // Away from the saved place again, so that the position after the load proves that the quick
    // slot was applied.
    Place(kStart, 0);
    Tap("f9");
    Continue();
    EXPECT_EQ(world.Hero().transform().Position(), kElsewhere);

    // A readable quick save is replaced without asking, but a damaged one is not: the key only
    // shows the message, and the spoiled text stays in the file.
    Damage(kQuick, "not a save");
    Tap("f5");
    EXPECT_EQ(world.Message(), "The quick save cannot be read: save over it from the slot list");
    EXPECT_EQ(*Files::ReadText(SaveSlots::SaveFile(world.world(), kQuick)), "not a save");
}

TEST_F(SaveSlotsTest, ASlotKeepsThePictureOfTheNextFrameUnlessSavedOverFirst) {
    Device& device = world->System<Device>();
    ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3).Ok());
    EXPECT_TRUE(device.TakeFramePictureRequests().empty()); // headless gives no pictures

    // From here the test plays the renderer: it takes the requests and calls their `done` itself.
    // Taking them after each write keeps them apart, so `first` belongs to the earlier save and
    // `second` to the one that replaced it.
    device.SetGivesPictures(true);
    ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3).Ok());
    std::vector<FramePictureRequest> first = device.TakeFramePictureRequests();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].width, SaveSlots::kThumbnailWidth);
    ASSERT_TRUE(SaveSlots::Write(world.world(), kSlot3).Ok());
    std::vector<FramePictureRequest> second = device.TakeFramePictureRequests();
    ASSERT_EQ(second.size(), 1u);

    first[0].done({1, 1, {9, 9, 9}}); // too late: the slot was saved over since
    EXPECT_EQ(SaveSlots::Read(world.world(), kSlot3).info.thumbnail.width, 0);
    // A picture of 2 by 1 pixels with three bytes each, which makes the six values. The late one
    // before it had to leave the width at 0, meaning no picture.
    second[0].done({2, 1, {10, 20, 30, 40, 50, 60}});
    const game::SlotListing listing = SaveSlots::Read(world.world(), kSlot3);
    ASSERT_EQ(listing.state, SlotState::Ready) << listing.problem;
    EXPECT_EQ(listing.info.thumbnail.width, 2);
    EXPECT_EQ(listing.info.thumbnail.rgb, (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60}));
}

TEST_F(SaveSlotsTest, TheRunnerListsSavesAndLoadsSlotsAndRefusesWhatItCannot) {
    bool failed = false;
    Play("save 3", failed);
    EXPECT_FALSE(failed);
    Damage({SlotId::Kind::Named, 5}, "not a save");
    const std::string listed = Play("slots", failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(listed.find("1: empty\n"), std::string::npos) << listed;
    // The last digit of the time is left open, so a run that takes a few seconds still matches.
    EXPECT_NE(listed.find("3: Level 1, 00:00:0"), std::string::npos) << listed;
    EXPECT_NE(listed.find(", hero level 1\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("5: damaged\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("auto1: empty\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("quick: empty\n"), std::string::npos) << listed;

    // Slot 5 gives the same answer to load and save, because the runner does not write over a
    // damaged slot either. None of these lines may set loadGame, or the last check below would
    // prove nothing.
    const struct {
        const char* line;
        const char* says;
    } refused[] = {
        {"load quick", "there is no quick save yet"},
        {"load 4", "Slot 4 is empty"},
        {"load 5", "Slot 5 cannot be read"},
        {"save 5", "Slot 5 cannot be read"},
        {"save 9", "there is no save slot \"9\""},
        {"load 3 4", "usage: load [SLOT]"},
    };
    for (const auto& each : refused) {
        SCOPED_TRACE(each.line);
        const std::string printed = Play(each.line, failed);
        EXPECT_TRUE(failed);
        EXPECT_NE(printed.find(each.says), std::string::npos) << printed;
        EXPECT_FALSE(GameManager::Instance->loadGame);
    }
    // Slot 3 still loads after all the refusals. Only the request is checked; the world is not run
    // on to the reload.
    Play("load 3", failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(GameManager::Instance->loadGame);
}

} // namespace
