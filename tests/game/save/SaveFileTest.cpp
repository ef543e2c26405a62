// The save file on disk: the enciphered form, the paths, a write that fails, and the save IDs
// that the scene and the level builder hand out.

#include "engine/data/Content.h"
#include "game/level/LevelBuilder.h"
#include "game/save/EncryptionUtility.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;
using game::EncryptionUtility;
using game::SaveLoadSystem;
using save_testing::SaveTest;

namespace {

class SaveFileTest : public SaveTest {
protected:
    void SetUp() override { LoadFixtureScene(); }
    // Refused whole, and the file kept aside as it was, so the next save cannot write over it.
    void ExpectRefused(const std::string& file) {
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "The save was not loaded, nothing was changed"))
            << LogText();
        EXPECT_EQ(HeroMessage(), "The save file could not be read; it was kept as save.save.damaged");
        EXPECT_EQ(Counter("Lamp").count, 99);
        EXPECT_EQ(SaveFileText(".damaged"), file);
        EXPECT_FALSE(Files::Exists(SaveLoadSystem::fullSavePath(world.world())));
    }
};

TEST_F(SaveFileTest, AnEncipheredSaveIsOneLineOfBase64AndReadsBackWithTheSameKey) {
    SaveLoadSystem::encrypt = true;
    SaveLoadSystem::SaveNew(world.world());
    const std::string file = SaveFileText();
    // The alphabet holds no line break, so finding no other character also proves that the text is
    // a single line without a newline at its end.
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // No test key has been set here, so Decrypt works with the same keys the save was written
    // with. Matching the whole fixture shows that enciphering wraps the ordinary save text without
    // altering it.
    const Result<std::string> plain = EncryptionUtility::Decrypt(file);
    ASSERT_TRUE(plain.Ok());
    EXPECT_EQ(*plain, save_testing::ReadFixture("SaveFixture.save"));

    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    EXPECT_EQ(Counter("Lamp").count, 3);
    EXPECT_EQ(HeroMessage(), "Game Loaded..");
}

TEST_F(SaveFileTest, APlainFileIsRefusedWhileEncipheringIsOn) {
    SaveLoadSystem::SaveNew(world.world());
    const std::string file = SaveFileText();
    SaveLoadSystem::encrypt = true;
    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    ExpectRefused(file);
}

TEST_F(SaveFileTest, AnEncipheredFileIsRefusedWhileEncipheringIsOff) {
    SaveLoadSystem::encrypt = true;
    SaveLoadSystem::SaveNew(world.world());
    const std::string file = SaveFileText();
    SaveLoadSystem::encrypt = false;
    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    ExpectRefused(file);
}

TEST_F(SaveFileTest, AFileEncipheredUnderAnotherKeyIsRefused) {
    SaveLoadSystem::encrypt = true;
    SaveLoadSystem::SaveNew(world.world());
    const std::string file = SaveFileText();
    ASSERT_TRUE(EncryptionUtility::SetKeys("another-key-of-thirty-two-chars!", "another-iv-16chr").Ok());
    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    ExpectRefused(file);
}

// Continue starts a fresh game when the save cannot be read; its next save must not be the end of
// the old one. Each unreadable file gets a name of its own.
TEST_F(SaveFileTest, AnUnreadableSaveOutlivesTheNextSaves) {
    SaveLoadSystem::SaveNew(world.world());
    for (const std::string& damaged : {std::string("{\"$type\": 1"), std::string("not a save")}) {
        WriteSaveFile(damaged);
        SaveLoadSystem::Load(world.world());
        SaveLoadSystem::SaveNew(world.world());
        EXPECT_EQ(HeroMessage(), "Game saved..");
    }
    EXPECT_EQ(SaveFileText(".damaged"), "{\"$type\": 1");
    EXPECT_EQ(SaveFileText(".damaged.1"), "not a save");
    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    EXPECT_EQ(Counter("Lamp").count, 3); // the fresh save reads whole
}

std::string MessageNow() {
    const game::HeroText* line = game::HeroText::Instance.Get();
    return line && line->heroText ? line->heroText->text : std::string("(no message line)");
}

// The file is written on a thread of its own: the player hears "Game saved.." at the end of a
// frame once it is on the disk (not before), a second save right behind the first is the one kept,
// and a Continue waits for a save under way.
TEST_F(SaveFileTest, ASaveIsToldOfOnceOnTheDiskAndTheLastOfTwoIsKept) {
    Log::Clear();
    ASSERT_TRUE(SaveLoadSystem::SaveNew(world.world()));
    EXPECT_NE(MessageNow(), "Game saved..");
    for (int frame = 0; frame < 600 && MessageNow() != "Game saved.."; ++frame) {
        world.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(MessageNow(), "Game saved..");
    EXPECT_EQ(SaveFileText(), save_testing::ReadFixture("SaveFixture.save"));

    Counter("Lamp").count = 5;
    ASSERT_TRUE(SaveLoadSystem::SaveNew(world.world()));
    Counter("Lamp").count = 6;
    ASSERT_TRUE(SaveLoadSystem::SaveNew(world.world()));
    Counter("Lamp").count = 99;
    SaveLoadSystem::Load(world.world());
    EXPECT_EQ(Counter("Lamp").count, 6);
    EXPECT_EQ(HeroMessage(), "Game Loaded..");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << LogText();
}

TEST_F(SaveFileTest, ASaveWhoseFileCannotBeWrittenIsToldAsNotSaved) {
    // A folder where the file goes: the text is made, but it cannot take the file's place.
    std::filesystem::create_directories(SaveLoadSystem::fullSavePath(world.world()) / "inside");
    Log::Clear();
    EXPECT_TRUE(SaveLoadSystem::SaveNew(world.world())); // handed over
    EXPECT_FALSE(SaveLoadSystem::WaitForSaves(world.world()));
    EXPECT_EQ(MessageNow(), "The game could not be saved");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "The game was not saved: Cannot write")) << LogText();
}

TEST_F(SaveFileTest, CipherSettingsOfTheWrongShapeAreRefusedAndTheOldOnesKept) {
    EXPECT_FALSE(EncryptionUtility::SetKeys("short", std::string(16, 'i')).Ok());
    EXPECT_FALSE(EncryptionUtility::SetKeys(std::string(32, 'k'), std::string(15, 'i')).Ok());
    // With the newline the key is 32 characters long, so a check of length alone would let it
    // through; the character itself has to be refused.
    EXPECT_FALSE(EncryptionUtility::SetKeys(std::string(31, 'k') + "\n", std::string(16, 'i')).Ok());
    // The second call above pairs a well-formed key with an iv one character short. Had SetKeys
    // stored the key before checking the iv, this would show it.
    EXPECT_EQ(EncryptionUtility::key(), EncryptionUtility::kDefaultKey);
    EXPECT_EQ(EncryptionUtility::iv(), EncryptionUtility::kDefaultIv);
}

TEST_F(SaveFileTest, TheSaveLivesInSavesBelowTheDataFolder) {
    EXPECT_EQ(SaveLoadSystem::fullSavePath(world.world()), world.DataFolder().string() + "/Saves/save.save");
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldSaveAndSaysSo) {
    SaveLoadSystem::SaveNew(world.world());
    const std::string before = SaveFileText();
    Counter("Lamp").weight = std::numeric_limits<float>::quiet_NaN(); // cannot be written faithfully
    Counter("Lamp").count = 50;
    // Without this, the checks on the log could be met by a line from the first, successful save.
    Log::Clear();
    SaveLoadSystem::SaveNew(world.world());
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "\"lamp\" > \"0TestCounter\" > \"weight\": a number is not finite"))
        << LogText();
    EXPECT_EQ(HeroMessage(), "The game could not be saved");
    // The new count of 50 would show up here if any part of the failed save had reached the disk,
    // and so would an emptied or shortened file.
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(SaveFileTest, TwoLiveEntitiesWithOneIdLeaveTheLaterWithANewOne) {
    ASSERT_TRUE(world.Load("Twins", R"({"objects": [
        {"name": "First", "components": [{"type": "SaveableEntity", "m_ID": "twin"}]},
        {"name": "Second", "components": [{"type": "SaveableEntity", "m_ID": "twin"}]}]})"));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Awake: twin"));
    const auto* first = world->Find("First")->GetComponent<game::SaveableEntity>();
    const auto* second = world->Find("Second")->GetComponent<game::SaveableEntity>();
    EXPECT_EQ(first->GetID(), "twin");
    // 32 hexadecimal digits and four hyphens make the 36 characters.
    EXPECT_EQ(second->GetID().size(), 36u);                                  // a fresh GUID
    EXPECT_EQ(game::SaveableEntity::FindID(world.world(), "twin"), nullptr); // until the next load
}

TEST(LevelSaveIdsTest, PlacedSaveableThingsTakeTheirFixedIdAsSaveId) {
    Content content;
    content.AddTemplate("Chest", R"({"name": "Chest", "components": [{"type": "SaveableEntity"}]})");
    content.AddTemplate("Barrel", R"({"name": "Barrel"})");
    // The four objects cover an id to be copied, an ID already set by hand, a template without a
    // SaveableEntity, and an object with neither an id nor a template known to this content.
    nlohmann::json objects = nlohmann::json::parse(R"([
        {"template": "Chest", "id": "level1-3-4-Chest"},
        {"template": "Chest", "id": "level1-5-4-Chest", "set": {"SaveableEntity.m_ID": "special"}},
        {"template": "Barrel", "id": "level1-6-4-Barrel"},
        {"template": "Floor", "name": "Floor 1,1"}])");
    game::GiveSaveIds(objects, content);
    EXPECT_EQ(objects[0]["set"]["SaveableEntity.m_ID"], "level1-3-4-Chest");
    // An ID given in "set" wins over the placed id, so a level can pin a save ID by hand.
    EXPECT_EQ(objects[1]["set"]["SaveableEntity.m_ID"], "special");
    // The barrel has an id but nothing that could use it, and not even an empty "set" may be left
    // behind.
    EXPECT_FALSE(objects[2].contains("set"));
    EXPECT_FALSE(objects[3].contains("set"));
}

} // namespace
