// The save file's exact form: the fixture scene saves to the expected document byte for byte and
// reads back to the state it was saved in; values keep their shortest exact text.

#include "game/save/SaveDocument.h"
#include "game/save/SaveJson.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace engine;
using game::SaveLoadSystem;
using save_testing::ReadFixture;
using save_testing::SaveTest;

namespace {

// Checks the save document both through the file and in memory. The first two tests save the
// fixture scene with SaveLoadSystem and compare the file's text and the restored scene. The others
// pass state dictionaries or handwritten JSON straight through WriteSaveDocument and
// ReadSaveDocument, or try SaveRecordTypes and SaveWriter alone. Record types are looked up by tag
// in the shared global table, so a type must be registered there before a document that names it
// is read.
class SaveDocumentTest : public SaveTest {};

TEST_F(SaveDocumentTest, TheFixtureSceneSavesToTheExpectedDocument) {
    LoadFixtureScene();
    SaveLoadSystem::SaveNew(world.world());
    // The comparison is exact, so a change in member order, indentation or number format fails
    // here even if the file would still load.
    EXPECT_EQ(SaveFileText(), ReadFixture("SaveFixture.save"));
    EXPECT_EQ(HeroMessage(), "Game saved..");
}

TEST_F(SaveDocumentTest, LoadingTheDocumentRestoresTheSavedState) {
    LoadFixtureScene();
    SaveLoadSystem::SaveNew(world.world());
    // Kept from before the changes below, to be compared with what the restored world writes at
    // the end.
    const std::string saved = SaveFileText();

    // Everything the save holds changes...
    Counter("Lamp").count = 99;
    Counter("Lamp").tags.clear();
    // The lamp's second counter changes in another field than its first, so a load that mixed up
    // the two records would show.
    Counter("Lamp", 1).weight = 0;
    Object("Lamp").transform().SetLocalPosition({0, 0, 0});
    Object("Lamp").transform().SetLocalEulerAngles({0, 90, 0});
    Counter("Shelf/Board/Jar").count = 42;
    Object("Shelf/Board/Jar").transform().SetLocalPosition({3, 3, 3});
    Object("Chest/Lid").transform().SetLocalScale({2, 2, 2});
    Counter("Chest/Inside/Coin").count = 0;
    Object("Shelf").transform().SetLocalPosition({9, 9, 9}); // not saved: stays

    SaveLoadSystem::Load(world.world());
    EXPECT_EQ(HeroMessage(), "Game Loaded..");
    EXPECT_EQ(Counter("Lamp").count, 3);
    EXPECT_EQ(Counter("Lamp").tags, (std::vector<std::string>{"lit", "brass \"old\""}));
    EXPECT_EQ(Counter("Lamp", 1).weight, 2.0f);
    EXPECT_EQ(Object("Lamp").transform().LocalPosition(), Vector3(1, 2.5f, -3));
    // The angle is compared with a tolerance, while positions and scales must come back exactly.
    EXPECT_NEAR(Object("Lamp").transform().EulerAngles().y, 180, 1e-3);
    EXPECT_EQ(Counter("Shelf/Board/Jar").count, 1);
    EXPECT_EQ(Object("Shelf/Board/Jar").transform().LocalPosition(), Vector3(0.5f, 0.25f, 0));
    EXPECT_EQ(Object("Chest/Lid").transform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(Counter("Chest/Inside/Coin").count, 5);
    // The jar under the shelf is restored, but the shelf's own placement is not part of the save,
    // so the load leaves the move to 9, 9, 9 alone.
    EXPECT_EQ(Object("Shelf").transform().LocalPosition(), Vector3(9, 9, 9));
    // Every component the load reached hears once more after the whole load.
    EXPECT_EQ(Counter("Lamp").postInstantiations, 1);
    EXPECT_EQ(Counter("Chest/Inside/Coin").postInstantiations, 1);
    // The component that is never saved has no record to find; that is all that was said.
    std::vector<std::string> warnings;
    // Every level but Info is collected, so an error would also break the exact comparison below.
    for (const LogLine& line : Log::Lines())
        if (line.level != LogLevel::Info) warnings.push_back(line.text);
    const std::string silent = "Can't find the ISaveable interface: TestSilent with save index: 1";
    EXPECT_EQ(warnings, (std::vector<std::string>{silent, silent})); // at LoadState and PostInstantiation

    // ...and the restored world saves to the same document again.
    Object("Shelf").transform().SetLocalPosition({4, 0, 0});
    // The shelf now stands somewhere else again, and the text must still match: its position does
    // not enter the file.
    SaveLoadSystem::SaveNew(world.world());
    EXPECT_EQ(SaveFileText(), saved);
}

TEST_F(SaveDocumentTest, ARecordReadBackIsTheRecordThatWasWritten) {
    LoadFixtureScene();
    game::StateDictionary state;
    // Fills the dictionary straight from the world, so this test needs no file.
    SaveLoadSystem::SaveState(world.world(), state);
    const Result<std::string> text = game::WriteSaveDocument(state);
    ASSERT_TRUE(text.Ok()) << text.error;
    const Result<game::StateDictionary> read = game::ReadSaveDocument(*text);
    ASSERT_TRUE(read.Ok()) << read.error;
    // Only root entities count here; the jar is held in the shelf's child list and is not one of
    // the three.
    ASSERT_EQ(read->Size(), 3u);
    const game::EntityRecordPtr& jarParent = *read->Find("shelf");
    ASSERT_TRUE(jarParent && jarParent->childData && jarParent->childData->size() == 1);
    const game::EntityRecord& jar = *jarParent->childData->front();
    // The two parent members can name different things: for Shelf/Board/Jar the ID is that of the
    // saveable shelf, the name that of the board directly above the jar.
    EXPECT_EQ(jar.metadata->parentID, "shelf");
    EXPECT_EQ(jar.metadata->parentName, "Board");
    const auto* counter = jar.Find("0TestCounter")->As<save_testing::TestCounter::CounterData>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->count, 1);
    // Writing the state read back must give the same text, which covers the members not looked at
    // one by one above.
    EXPECT_EQ(game::WriteSaveDocument(*read).value, text.value);
}

// What a component may hand over is read back as it was: floats at the ends of their range and
// one whose nearest double lies between two floats, and no record at all.
TEST_F(SaveDocumentTest, EdgeFloatsAndAComponentWithoutARecordReadBack) {
    // The last weight guards against rounding twice: its text turned into a double and then
    // narrowed could land on the neighbouring float. The third is the smallest positive float,
    // lost if it were flushed to zero.
    const float weights[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(), 7.038531e-26f};
    for (const float weight : weights) {
        auto entity = std::make_shared<game::EntityRecord>();
        entity->components.emplace_back("0TestCounter",
                                        game::SaveRecord::Of(save_testing::CounterData{1, weight, {}}));
        entity->components.emplace_back("1TestSilent", game::SaveRecord{});
        entity->hasMetadata = true;
        entity->metadata = game::ObjectMetadata{};
        game::StateDictionary state;
        state.Set("lamp", entity);

        const Result<std::string> text = game::WriteSaveDocument(state);
        ASSERT_TRUE(text.Ok()) << text.error;
        const Result<game::StateDictionary> read = game::ReadSaveDocument(*text);
        ASSERT_TRUE(read.Ok()) << read.error;
        // Find gives a pointer to the shared pointer, hence the two stars.
        const game::EntityRecord& lamp = **read->Find("lamp");
        const auto* counter = lamp.Find("0TestCounter")->As<save_testing::CounterData>();
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->weight, weight);
        // The key must survive although its record is empty: an entry that is found but has no
        // value differs from a missing one.
        ASSERT_NE(lamp.Find("1TestSilent"), nullptr);
        EXPECT_FALSE(lamp.Find("1TestSilent")->HasValue());
    }
}

TEST_F(SaveDocumentTest, AnEntityThatCouldNotBeReadBackIsNotWritten) {
    game::StateDictionary state;
    // "$type" is the member that carries an object's type tag, so an entity with this ID would
    // clash with it in the file.
    state.Set("$type", std::make_shared<game::EntityRecord>());
    const Result<std::string> text = game::WriteSaveDocument(state);
    ASSERT_FALSE(text.Ok());
    EXPECT_NE(text.error.find("\"$type\""), std::string::npos) << text.error;
}

// The root's "version": this build's in every file it writes; any other, or none (files before
// it), or one that is no whole number, reads all the same; a root member holding a record is an
// entity even when its ID is "version".
TEST(SaveVersionTest, TheVersionIsWrittenAndAnyVersionReads) {
    // This test has no fixture, so it registers the value records itself; the entity below names
    // ObjectMetadata by its tag.
    game::RegisterSaveValueRecords(game::SaveRecordTypes::Global());
    const std::string tag = game::kDictionaryTag;
    const std::string entity = fmt::format(
        R"({{"$type": "{}", "ObjectMetadata": {{"$type": "SaveLoadSystem.SaveableEntity+ObjectMetadata, Draskmere", "thisID": "lamp"}}}})",
        tag);
    // A whole number is noted as it stands, so 9 reads as 9, and no member reads as 0. A value
    // that is refused, such as -1, adds one skipped note and leaves this build's version.
    const struct {
        const char* version; // the member's value; null: no member
        int read;
        std::vector<std::string> skipped;
    } cases[] = {
        {nullptr, 0, {}},
        {"1", 1, {}},
        {"9", 9, {}},
        {"\"two\"", game::kSaveVersion, {"\"version\": expected a whole number, got \"two\""}},
        {"-1", game::kSaveVersion, {"\"version\": expected a whole number, got -1"}},
        {"[2]", game::kSaveVersion, {"\"version\": expected a whole number, got [2]"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.version ? each.version : "none");
        // The member brings its own comma, so leaving it out still gives valid JSON.
        const std::string member = each.version ? fmt::format(R"("version": {}, )", each.version) : "";
        const std::string text = fmt::format(R"({{"$type": "{}", {}"lamp": {}}})", tag, member, entity);
        game::SaveReadNotes notes;
        const Result<game::StateDictionary> read = game::ReadSaveDocument(text, &notes);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(notes.version, each.read);
        EXPECT_EQ(notes.skipped, each.skipped);
        // The version member, good or refused, is not counted as an entity.
        ASSERT_EQ(read->Size(), 1u);
        const Result<std::string> written = game::WriteSaveDocument(*read);
        ASSERT_TRUE(written.Ok()) << written.error;
        // Whatever version was read, the file written carries this build's, directly after the
        // type tag.
        EXPECT_TRUE(written->starts_with(
            fmt::format("{{\n  \"$type\": \"{}\",\n  \"version\": {},\n", tag, game::kSaveVersion)))
            << *written;
    }

    // The same key stands twice, first with the number and then with a record; only the record
    // becomes an entity.
    const std::string named = fmt::format(R"({{"$type": "{}", "version": 1, "version": {}}})", tag, entity);
    game::SaveReadNotes notes;
    const Result<game::StateDictionary> read = game::ReadSaveDocument(named, &notes);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_NE(read->Find("version"), nullptr);
    // Written again, the entity shares its key with the version number and must still be found.
    const Result<game::StateDictionary> again = game::ReadSaveDocument(*game::WriteSaveDocument(*read));
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_NE(again->Find("version"), nullptr);
}

struct LanternData {
    int oil = 0;
    static void DeclareFields(game::SaveFields<LanternData>& fields) {
        fields.Field("oil", &LanternData::oil);
    }
};
struct TorchData {
    int pitch = 0;
    static void DeclareFields(game::SaveFields<TorchData>& fields) {
        fields.Field("pitch", &TorchData::pitch);
    }
};

TEST(SaveRecordTypesTest, ASecondTypeUnderATakenTagIsRefused) {
    auto& types = game::SaveRecordTypes::Global();
    Log::Clear();
    types.Add<LanternData>("Light+Data");
    // Registration order decides: the lantern came first and keeps the tag, and the torch is left
    // without any.
    types.Add<TorchData>("Light+Data");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"Light+Data, Draskmere\" is taken"));
    EXPECT_EQ(types.FindType(typeid(TorchData)), nullptr);
    ASSERT_NE(types.FindTag("Light+Data, Draskmere"), nullptr);
    EXPECT_EQ(types.FindTag("Light+Data, Draskmere")->type, std::type_index(typeid(LanternData)));
}

// Shortest exact text of 32-bit floats, ".0" on whole numbers; numbers that cannot be written
// faithfully stop the writing.
TEST(SaveWriterTest, FloatsAreWrittenInTheirShortestExactForm) {
    // Whole numbers get ".0" unless they are written with an exponent: 16777216 stays in plain
    // digits, 1e20 becomes "1e+20". One third needs eight digits to be told from its neighbours.
    const std::pair<float, const char*> cases[] = {
        {2.0f, "2.0"},
        {0.1f, "0.1"},
        {-0.5f, "-0.5"},
        {0.0f, "0.0"},
        {1e20f, "1e+20"},
        {16777216.0f, "16777216.0"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& [value, text] : cases) {
        game::SaveWriter out;
        out.Float(value);
        EXPECT_EQ(out.Text(), text) << value;
        // The short text must also parse back to the very same float, so no digit that matters was
        // dropped.
        game::SaveJson read = game::SaveJson::parse(out.Text());
        float back = 0;
        std::string error;
        ASSERT_TRUE(game::ReadSaveValue(read, back, error)) << error;
        EXPECT_EQ(back, value);
    }
    // JSON has no form for infinity or NaN. Each gets a fresh writer, so one failure cannot hide
    // that the other was let through.
    for (const float bad :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        game::SaveWriter out;
        out.Float(bad);
        EXPECT_TRUE(out.Failed());
    }
}

} // namespace
