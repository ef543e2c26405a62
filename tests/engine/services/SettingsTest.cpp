/*
 * Checks a store of named ints and floats that lives in memory and reaches settings.json when
 * saved. A test points a Settings at its own temporary folder, changes values or plants file text,
 * then often builds another Settings on the same folder: constructing one loads the file and so
 * shows what is on disk. The other witness is the engine's log, shared by the whole process, which
 * must stay empty when nothing is wrong and name the file and the problem when a file is damaged.
 */
#include "engine/services/Settings.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    // The log is static and outlives a test, so without this a warning from an earlier test would
    // fail those that expect no lines.
    void SetUp() override { Log::Clear(); }

    void WriteSettingsFile(const std::string& text) const {
        testing::WriteWholeFile(temp.path / "settings.json", text);
    }

    testing::TempFolder temp;
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        // The inner scope destroys this store before the next one is built, so what `restarted`
        // knows can have come from the file alone.
        Settings settings(temp.path);
        settings.SetInt("MusicOn", 1);
        settings.SetFloat("Volume", 0.1f);
        settings.SetFloat("Sensitivity", -2.5f);
        settings.SetInt("Doomed", 5);
        settings.DeleteKey("Doomed");
        ASSERT_TRUE(settings.Save().Ok());
    }
    Settings restarted(temp.path);
    EXPECT_EQ(restarted.GetInt("MusicOn", 0), 1);
    // 0.1 has no exact binary form, so this equality needs enough digits in the file to read back
    // the very same float.
    EXPECT_EQ(restarted.GetFloat("Volume", 0.0f), 0.1f); // exactly: floats are written in full
    EXPECT_EQ(restarted.GetFloat("Sensitivity", 0.0f), -2.5f);
    EXPECT_FALSE(restarted.HasKey("Doomed"));
    EXPECT_EQ(restarted.GetInt("Doomed", 42), 42);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsTest, UnsavedChangesAreNotOnDisk) {
    Settings settings(temp.path);
    settings.SetInt("Level", 3);
    ASSERT_TRUE(settings.Save().Ok());
    settings.SetInt("Level", 4);
    // A second store reads the file, where Level is still 3; the 4 is held in the first store's
    // memory until Load throws it away.
    EXPECT_EQ(Settings(temp.path).GetInt("Level"), 3);
    settings.Load();
    EXPECT_EQ(settings.GetInt("Level"), 3);
}

TEST_F(SettingsTest, IntsAndFloatsAreSeparateKinds) {
    Settings settings(temp.path);
    settings.SetInt("Quality", 2);
    EXPECT_TRUE(settings.HasKey("Quality"));
    EXPECT_EQ(settings.GetFloat("Quality", -1.0f), -1.0f);
    settings.SetFloat("Quality", 0.75f); // setting the other kind replaces the key
    EXPECT_EQ(settings.GetInt("Quality", -1), -1);
    EXPECT_EQ(settings.GetFloat("Quality", -1.0f), 0.75f);
}

TEST_F(SettingsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    Settings settings(temp.path);
    settings.SetFloat("Volume", 0.5f);
    // JSON can write neither NaN nor infinity, so both are turned down when set and the earlier
    // 0.5 stays.
    settings.SetFloat("Volume", std::nanf(""));
    settings.SetFloat("Volume", INFINITY);
    EXPECT_EQ(settings.GetFloat("Volume"), 0.5f);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Volume"));
    ASSERT_TRUE(settings.Save().Ok());
    Log::Clear();
    EXPECT_EQ(Settings(temp.path).GetFloat("Volume"), 0.5f);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsTest, SaveCreatesAMissingFolder) {
    Settings settings(temp.path / "new/folder");
    settings.SetInt("Seen", 1);
    ASSERT_TRUE(settings.Save().Ok());
    EXPECT_EQ(Settings(temp.path / "new/folder").GetInt("Seen"), 1);
}

TEST_F(SettingsTest, MissingFileMeansDefaultsWithoutComplaint) {
    Settings settings(temp.path);
    EXPECT_EQ(settings.GetInt("MusicOn", 1), 1);
    EXPECT_TRUE(Log::Lines().empty());
}

// A save of the settings cut off by a crash leaves its temporary; the next start (the load) takes
// the file as it was and removes the temporary.
TEST_F(SettingsTest, ALoadRemovesWhatASaveCutOffLeftBehind) {
    WriteSettingsFile(R"({"ints": {"HeadBob": 1}, "floats": {}})");
    const fs::path leftover = temp.path / ".settings.json.999999999-0.tmp";
    // Cut off in the middle of a key, this text cannot supply HeadBob: the 1 read below has to
    // come from settings.json.
    testing::WriteWholeFile(leftover, R"({"ints": {"Head)");
    const Settings settings(temp.path);
    EXPECT_EQ(settings.GetInt("HeadBob"), 1);
    EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string contents;
        const char* problem; // in the warning
        int expectedLevel;   // what survives of {"Level": 3}: 3 when that entry was sound
    };
    // In the first five cases nothing can be taken from the text, so Level reads as the default
    // -1. In the others the JSON itself is well formed: the faulty entry or section is dropped and
    // Level keeps its 3, yet the file still counts as damaged and is moved aside.
    const Case cases[] = {
        {"bad JSON", R"({"ints": {"Level": 3)", "not valid JSON", -1},
        {"empty file", "", "not valid JSON", -1},
        {"a number too large", R"({"ints": {"Level": 1e400}})", "not valid JSON", -1},
        {"nesting without end",
         R"({"ints": {"Level": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         "nest deeper than", -1},
        {"not an object", "[1, 2]", "expected an object", -1},
        {"text for an int", R"({"ints": {"Level": 3, "MusicOn": "yes"}})", "MusicOn", 3},
        {"fraction for an int", R"({"ints": {"Level": 3, "MusicOn": 0.5}})", "MusicOn", 3},
        {"section not an object", R"({"ints": {"Level": 3}, "floats": 7})", "floats", 3},
        {"unknown section", R"({"ints": {"Level": 3}, "strings": {"Name": "Ada"}})", "strings", 3},
        // A reader that took the last of two would pass the mistake over; the first one is used.
        {"a value given twice", R"({"ints": {"Level": 3, "Level": 9}})", "\"Level\" is given twice", 3},
        {"a section given twice", R"({"ints": {"Level": 3}, "ints": {"Level": 9}})", "\"ints\" is given twice",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        WriteSettingsFile(c.contents);

        Settings settings(temp.path);

        EXPECT_EQ(settings.GetInt("Level", -1), c.expectedLevel);
        // MusicOn is absent or of the wrong kind throughout; 0.5 must not be rounded or cut to an
        // int, so the default comes back.
        EXPECT_EQ(settings.GetInt("MusicOn", -1), -1);
        const fs::path aside = temp.path / "settings.json.damaged";
        EXPECT_EQ(testing::ReadWholeFile(aside), c.contents);
        EXPECT_FALSE(fs::exists(temp.path / "settings.json"));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, (temp.path / "settings.json").string()));
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.problem));
        // Frees the name for the next case: with it taken, the next damaged file would go to
        // settings.json.damaged.1 and the check above would read this case's text.
        fs::remove(aside);
    }
}

TEST_F(SettingsTest, EarlierDamagedFilesAreNotOverwritten) {
    WriteSettingsFile("first damage");
    Settings first(temp.path);
    WriteSettingsFile("second damage");
    Settings second(temp.path);
    WriteSettingsFile("third damage");
    Settings third(temp.path);
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "settings.json.damaged"), "first damage");
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "settings.json.damaged.1"), "second damage");
    EXPECT_EQ(testing::ReadWholeFile(temp.path / "settings.json.damaged.2"), "third damage");

    // The store works normally again after a damaged file.
    third.SetInt("Level", 2);
    ASSERT_TRUE(third.Save().Ok());
    EXPECT_EQ(Settings(temp.path).GetInt("Level"), 2);
}

} // namespace
} // namespace engine
