// What a load says and does when a save is not what the scene expects: record by record problems
// are logged and skipped while the rest loads; a file that cannot be read whole is refused before
// anything is applied, and stays as it was.

#include "game/save/SaveDocument.h"
#include "game/save/SaveJson.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using game::SaveJson;
using game::SaveLoadSystem;
using save_testing::ReadFixture;
using save_testing::SaveTest;

namespace {

// These tags go into the hand-written records, and the expected log texts further down spell them
// out again in full. A change here has to be made in those texts too, or their rows stop matching.
const std::string kMetadataTag = "SaveLoadSystem.SaveableEntity+ObjectMetadata, Draskmere";
const std::string kCounterTag = "TestCounter+CounterData, Draskmere";

// Copies the given fields behind the metadata tag. A row names just the fields it cares about and
// leaves the rest out, which is how the row without a template comes to have no hasPrefab at all.
SaveJson Metadata(SaveJson fields) {
    SaveJson meta = {{"$type", kMetadataTag}};
    for (auto& [key, value] : fields.items())
        meta[key] = value;
    return meta;
}

// The metadata and the child list are assigned after the components, so a component keyed
// "ObjectMetadata" or "ChildData" would be overwritten. Children keep the order in which they are
// passed.
SaveJson Entity(SaveJson meta, std::vector<SaveJson> children = {},
                SaveJson components = SaveJson::object()) {
    SaveJson record = {{"$type", game::kDictionaryTag}};
    for (auto& [key, value] : components.items())
        record[key] = value;
    record["ObjectMetadata"] = std::move(meta);
    // The explicit array makes an entity without children carry an empty list here, not null.
    SaveJson list = {{"$type", game::kChildDataTag}, {"$values", SaveJson::array()}};
    for (SaveJson& child : children)
        list["$values"].push_back(std::move(child));
    record["ChildData"] = std::move(list);
    return record;
}

// Builds a record with no weight, which is read as that field's default. Inside the fixture,
// Counter("Lamp") is the inherited member that returns a live component; it hides this function
// there.
SaveJson Counter(int count) {
    return {{"$type", kCounterTag}, {"count", count}};
}

std::string Document(SaveJson members) {
    SaveJson document = {{"$type", game::kDictionaryTag}};
    for (auto& [key, value] : members.items())
        document[key] = value;
    return document.dump(2);
}

// Changes every occurrence and resumes the search behind the inserted text, so a replacement may
// contain what it replaces: "count": 7, can become "count": 7, "colour": ... without matching
// itself again. If nothing matches, the text comes back unchanged. The searched text must not be
// empty, since an empty one matches everywhere and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One expected log line, found by its level and a part of its text. Info lines are only looked
// for, while the others also count towards the exact total that Run compares.
struct Said {
    LogLevel level;
    std::string text; // a part of the line
};

class SaveFailureTest;

// Also a switch: Run compares a row's message with this constant to decide whether the file must
// have been moved aside or left in place. A row whose file is refused has to use it. Like the
// other constants copied into kRows, it must be defined above the table, because globals in one
// file are initialised from top to bottom.
const std::string kUnreadable = "The save file could not be read; it was kept as save.save.damaged";
const Said kKeptAside = {LogLevel::Warning, "The unreadable save was kept as "};

// One situation from start to finish: file turns the text of a good save into the one to load,
// said and message are what the load must report, and outcome checks the scene afterwards. The
// situation text also becomes the test's name.
struct Row {
    const char* situation;
    // A lambda that edits the text in place takes it by value, so it works on a copy and the
    // fixture's golden text stays as it was saved.
    std::function<std::string(const std::string& golden)> file; // empty text: no file at all
    // Order is not checked. A line listed twice is satisfied by one logged line as far as the
    // search goes; only the total shows that the second is there.
    std::vector<Said> said;
    std::string message;
    std::function<void(SaveFailureTest&)> outcome;
};

// GoogleTest finds this by argument lookup and prints the situation when a row fails, so it must
// stay in the namespace of Row. Without it the parameter would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.situation;
}

// The helpers are public because the outcome lambdas in the table are not members and call them
// through a reference to the fixture.
class SaveFailureTest : public SaveTest, public ::testing::WithParamInterface<Row> {
public:
    // Runs one row: the scene as saved, then its counters changed so that applying shows, then
    // the file replaced by the row's and loaded.
    void Run(const Row& row) {
        LoadFixtureScene();
        // Saving the untouched scene first gives every row a valid text to start from, and it puts
        // a file on disk that the row then overwrites or deletes.
        SaveLoadSystem::SaveNew(world.world());
        golden = SaveFileText();
        const std::string file = row.file(golden);
        const std::vector<Said>& said = row.said;
        if (file.empty()) {
            ASSERT_TRUE(Files::Delete(SaveLoadSystem::fullSavePath(world.world())).Ok());
        } else {
            WriteSaveFile(file);
        }
        // The golden save holds 3, 7 and 1 for these counters, so 99 cannot be mistaken for a
        // loaded value: a counter still at 99 was not written to.
        for (auto* counter : {&Counter("Lamp"), &Counter("Lamp", 1), &Counter("Shelf/Board/Jar")})
            counter->count = 99;
        // Whatever setting up the scene and saving it logged must not count against the row.
        Log::Clear();

        SaveLoadSystem::Load(world.world());

        int complaints = 0;
        for (const Said& each : said) {
            EXPECT_TRUE(Log::Contains(each.level, each.text)) << "missing: " << each.text << "\nlog:\n"
                                                              << LogText();
            complaints += each.level != LogLevel::Info;
        }
        // Comparing totals catches complaints the row does not list. With an empty said, a single
        // warning or error is enough to fail the row.
        int logged = 0;
        for (const LogLine& line : Log::Lines())
            logged += line.level != LogLevel::Info;
        EXPECT_EQ(logged, complaints) << LogText();
        EXPECT_EQ(HeroMessage(), row.message);
        // Runs after the log and message checks, because an outcome may load again and change
        // both, as the row without a save file does.
        row.outcome(*this);
        if (file.empty()) return;
        // A refused file must be found unchanged under the .damaged name and be gone from the save
        // path. Any other load, even one with skipped records, must leave the file untouched where
        // it is.
        if (row.message == kUnreadable) {
            EXPECT_EQ(SaveFileText(".damaged"), file) << "a refused file must be kept aside as it was";
            EXPECT_FALSE(Files::Exists(SaveLoadSystem::fullSavePath(world.world())));
        } else {
            EXPECT_EQ(SaveFileText(), file) << "the load must leave the file as it is";
        }
    }
    // Relies on the 99 that Run put into these three counters, so it says nothing about other
    // objects such as the chest.
    void NothingApplied() {
        EXPECT_EQ(Counter("Lamp").count, 99);
        EXPECT_EQ(Counter("Lamp", 1).count, 99);
        EXPECT_EQ(Counter("Shelf/Board/Jar").count, 99);
    }
    // Counts instead of finding, so that a duplicate left beside a re-created object shows up as
    // 2. Roots that are no longer alive but still listed are passed over.
    int RootsNamed(std::string_view name) {
        int count = 0;
        for (const auto& root : world->Roots())
            count += root->IsAlive() && root->Name() == name;
        return count;
    }

    std::string golden;
};

const std::string kLoaded = "Game Loaded..";
// Rows that load an edited golden save expect this twice, whatever their edit is, because the
// total has to match exactly.
const std::string kSilentMissing = "Can't find the ISaveable interface: TestSilent with save index: 1";

const std::vector<Row> kRows = {
    // ---- record by record: the rest of the load goes on
    {"an empty record",
     [](auto&) {
         // A null record costs only that record: the load still ends with the normal message. A
         // file that is null as a whole is refused, as a later row checks.
         return Document({{"lamp", nullptr}});
     },
     {{LogLevel::Warning, "Can't load state, state == null."}},
     kLoaded,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"metadata that holds nothing",
     [](auto&) {
         return Document({{"lamp", {{"$type", game::kDictionaryTag}, {"ObjectMetadata", nullptr}}}});
     },
     {{LogLevel::Warning, "Something went wrong while trying to create the Object: \"unknown Metadata is "
                          "null: True\" as child of: "
                          "\"unknown\""}},
     kLoaded,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"a record with no metadata",
     [](auto&) {
         // Here the ObjectMetadata key is absent, while in the row above it is present but null.
         // The two cases give different warnings.
         return Document({{"lamp", {{"$type", game::kDictionaryTag}, {"0TestCounter", Counter(5)}}}});
     },
     {{LogLevel::Warning, "Can't load state, the record has no ObjectMetadata."}},
     kLoaded,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"a child ID that is not below the parent",
     [](auto&) {
         // The chest exists in the scene, but its template has no child with the ID 5Gone_Chest.
         // The child's failure is passed up, so both child and chest are reported: one Info line
         // that is not counted and two warnings that are. The chest and its Lid stay in the scene
         // all the same.
         return Document({{"chest", Entity(Metadata({{"name", "Chest"},
                                                     {"thisID", "chest"},
                                                     {"hasPrefab", true},
                                                     {"prefabID", "TestChest"}}),
                                           {Entity(Metadata({{"name", "Gone"},
                                                             {"thisID", "chest-gone"},
                                                             {"parentName", "Chest"},
                                                             {"thisChildID", "5Gone_Chest"}}))},
                                           {{"0TestCounter", Counter(2)}})}});
     },
     {{LogLevel::Info, "Can't find child with same childID in the prefab. childID: 5Gone_Chest"},
      {LogLevel::Warning, "Something went wrong while trying to create the Object: \"Gone\" ID: "
                          "\"chest-gone\" as child of: \"Chest\""},
      {LogLevel::Warning, // and, its child having failed, the chest itself
       "Something went wrong while trying to create the Object: \"Chest\" ID: \"chest\" as child of: \"\""}},
     kLoaded,
     [](SaveFailureTest& test) { EXPECT_NE(test.world->Find("Chest/Lid"), nullptr); }},
    {"a template that is not registered",
     [](auto&) {
         return Document({{"ghost", Entity(Metadata({{"name", "Ghost"},
                                                     {"thisID", "ghost"},
                                                     {"hasPrefab", true},
                                                     {"prefabID", "NoSuchPrefab"}}))}});
     },
     {{LogLevel::Warning, "Can't find any Prefab with ID \"NoSuchPrefab\" in the SaveablePrefabs list"},
      {LogLevel::Warning, "Can't load object, no prefab was found for Ghost"},
      {LogLevel::Warning,
       "Something went wrong while trying to create the Object: \"Ghost\" ID: \"ghost\" as child of: \"\""}},
     kLoaded,
     [](SaveFailureTest& test) { EXPECT_EQ(test.RootsNamed("Ghost"), 0); }},
    {"an unknown ID without a template",
     [](auto&) {
         // With hasPrefab left out no template is looked up, so just the general warning is
         // expected, where the row above expects three.
         return Document({{"ghost", Entity(Metadata({{"name", "Ghost"}, {"thisID", "ghost"}}))}});
     },
     {{LogLevel::Warning,
       "Something went wrong while trying to create the Object: \"Ghost\" ID: \"ghost\" as child of: \"\""}},
     kLoaded,
     [](SaveFailureTest& test) { EXPECT_EQ(test.RootsNamed("Ghost"), 0); }},
    {"a component key missing from the record",
     [](std::string golden) {
         // Renames the first match alone, which is 14 characters long with its quotes and belongs
         // to the lamp, so the lamp must stay the first such record in the golden save. If the key
         // were not there, replace would throw and the row would fail instead of testing an
         // unedited file.
         return golden.replace(golden.find("\"0TestCounter\""), 14, "\"7TestCounter\"");
     },
     {{LogLevel::Warning, "Can't find the ISaveable interface: TestCounter with save index: 0"},
      {LogLevel::Warning, "Can't find the ISaveable interface: TestCounter with save index: 0"},
      {LogLevel::Warning, kSilentMissing},
      {LogLevel::Warning, kSilentMissing}},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.Counter("Lamp").count, 99); // keeps its state
         // The lamp's second counter has a key of its own, 2TestCounter, and is still loaded when
         // the first one's key is missing.
         EXPECT_EQ(test.Counter("Lamp", 1).count, 7);
     }},
    {"an unknown ID with a template: re-created under the saved ID",
     [](auto&) {
         return Document({{"chest-two", Entity(Metadata({{"name", "Chest Two"},
                                                         {"thisID", "chest-two"},
                                                         {"hasPrefab", true},
                                                         {"prefabID", "TestChest"}}),
                                               {}, {{"0TestCounter", Counter(11)}})}});
     },
     {},
     kLoaded,
     [](SaveFailureTest& test) {
         // Stops this lambda before the lookups below use an object that was not created; Run
         // still goes on to its file checks.
         ASSERT_EQ(test.RootsNamed("Chest Two"), 1);
         EXPECT_EQ(test.Counter("Chest Two").count, 11);
         // The new object must be reachable under the ID from the file, not under one handed out
         // when it was created.
         EXPECT_EQ(game::SaveableEntity::FindID(test.world.world(), "chest-two"),
                   test.Object("Chest Two").GetComponent<game::SaveableEntity>());
         EXPECT_NE(test.world->Find("Chest Two/Lid"), nullptr);
     }},
    {"a re-created template instance drops its vanished children",
     [](auto&) {
         // The inner braces around a single string make a JSON array with one element, the child
         // ID of the Lid. The chest is then built anew from its template, so Lid must be gone
         // while Inside/Coin, which is not listed, must be there.
         SaveJson vanished = {{"$type", "List[[String, std]], std"}, {"$values", {"0Lid_Chest"}}};
         return Document({{"chest", Entity(Metadata({{"name", "Chest"},
                                                     {"thisID", "chest"},
                                                     {"hasPrefab", true},
                                                     {"prefabID", "TestChest"},
                                                     {"deletedChilds", vanished},
                                                     {"needsToBeReinstantiated", true}}),
                                           {}, {{"0TestCounter", Counter(2)}})}});
     },
     {},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.RootsNamed("Chest"), 1); // the scene's chest made way for the new one
         EXPECT_EQ(test.world->Find("Chest/Lid"), nullptr);
         EXPECT_NE(test.world->Find("Chest/Inside/Coin"), nullptr);
     }},
    {"a child that claims the ID of the entity it is saved below",
     [](auto&) {
         // The child asks to be re-instantiated under the ID of the chest it is saved below.
         // Handled as in the row above, it would make the chest give way while the chest's own
         // record is still being loaded. It has to be refused instead, and the chest still takes
         // its count of 5.
         SaveJson impostor = Entity(Metadata({{"name", "Lid"},
                                              {"thisID", "chest"},
                                              {"hasPrefab", true},
                                              {"prefabID", "TestChest"},
                                              {"needsToBeReinstantiated", true}}));
         return Document({{"chest", Entity(Metadata({{"name", "Chest"}, {"thisID", "chest"}}), {impostor},
                                           {{"0TestCounter", Counter(5)}})}});
     },
     {{LogLevel::Warning,
       "Can't load object \"Lid\": its ID \"chest\" is the ID of an entity it is saved below"},
      {LogLevel::Warning,
       "Something went wrong while trying to create the Object: \"Lid\" ID: \"chest\" as child of: \"\""},
      {LogLevel::Warning,
       "Something went wrong while trying to create the Object: \"Chest\" ID: \"chest\" as child of: \"\""}},
     kLoaded,
     [](SaveFailureTest& test) {
         test.world.Frames(3); // the chest the load works in is still whole, and runs on
         ASSERT_EQ(test.RootsNamed("Chest"), 1);
         EXPECT_EQ(test.Counter("Chest").count, 5);
         EXPECT_NE(test.world->Find("Chest/Lid"), nullptr);
     }},
    // ---- saves of other versions of the game: read all the same
    {"a member a record does not have",
     [](const std::string& golden) {
         // The added member holds a nested object with a type tag of its own, so the reader has to
         // skip the whole value, not just one token. The weight check below shows that it picks up
         // again at the right place.
         return Replace(golden, "\"count\": 7,",
                        "\"count\": 7, \"colour\": {\"$type\": \"Paint\", \"rgb\": [1, 2]},");
     },
     {{LogLevel::Warning,
       "Saves/save.save: \"lamp\": \"2TestCounter\": TestCounter+CounterData, Draskmere has "
       "no field \"colour\": skipped, this version of the game does not know it"},
      {LogLevel::Warning, kSilentMissing},
      {LogLevel::Warning, kSilentMissing}},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.Counter("Lamp").count, 3);
         EXPECT_EQ(test.Counter("Lamp", 1).count, 7);
         EXPECT_FLOAT_EQ(test.Counter("Lamp", 1).weight, 2.0f); // the fields after it are read
     }},
    {"a record without a field this build added",
     [](std::string golden) {
         // Removes the first weight of 2.0, which belongs to the lamp's second counter. That
         // counter then reads 0 for its weight but still gets its count of 7, and no extra warning
         // is expected.
         const std::string weight = "\"weight\": 2.0,";
         return golden.erase(golden.find(weight), weight.size());
     },
     {{LogLevel::Warning, kSilentMissing}, {LogLevel::Warning, kSilentMissing}},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.Counter("Lamp", 1).count, 7);
         EXPECT_FLOAT_EQ(test.Counter("Lamp", 1).weight, 0.0f); // the record's default
         EXPECT_EQ(test.Counter("Shelf/Board/Jar").count, 1);
     }},
    {"a save of a newer version, its metadata grown by a member",
     [](std::string golden) {
         golden = Replace(golden, "\"version\": 1,", "\"version\": 9,");
         // The version is changed everywhere, but the unknown member goes in behind the first
         // match alone, in the lamp's metadata, so one warning about "glow" is expected.
         const std::string saved = "\"saveTransform\": true,";
         return golden.replace(golden.find(saved), saved.size(), saved + " \"glow\": null,");
     },
     {{LogLevel::Warning, "was saved by a newer version of the game (save version 9; this one writes 1)"},
      {LogLevel::Warning, "\"lamp\": \"ObjectMetadata\": SaveLoadSystem.SaveableEntity+ObjectMetadata, "
                          "Draskmere has no field \"glow\": skipped"},
      {LogLevel::Warning, kSilentMissing},
      {LogLevel::Warning, kSilentMissing}},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.Counter("Lamp").count, 3);
         EXPECT_EQ(test.Counter("Shelf/Board/Jar").count, 1);
     }},
    // ---- the file as a whole: refused before anything is applied
    {"no save file: it is not reported as loaded",
     [](auto&) { return std::string(); },
     {},
     "There is no saved game: a new game begins",
     [](SaveFailureTest& test) {
         test.NothingApplied();
         // Having no file counts as success for LoadFile too, but called with false it shows a
         // different message from the one Load gave. Run has already checked that first message.
         EXPECT_TRUE(SaveLoadSystem::LoadFile(test.world.world(), false).Ok());
         EXPECT_EQ(test.HeroMessage(), "No save file found");
     }},
    {"a truncated file",
     [](const std::string& golden) { return golden.substr(0, golden.size() / 2); },
     {{LogLevel::Error, "The save was not loaded, nothing was changed"}, kKeptAside},
     kUnreadable,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"a component record of a type this build does not know",
     [](std::string golden) {
         // Puts an unknown component in front of the lamp's first counter and then restores the
         // key it replaced. An unknown component type is skipped with a warning, and the counters
         // behind it must still load.
         const std::string first = "\"0TestCounter\": {";
         return golden.replace(golden.find(first), first.size(),
                               "\"5TestLantern\": {\"$type\": \"TestLantern+LanternData, Draskmere\", "
                               "\"glow\": {\"$type\": \"Paint\", \"rgb\": [1, 2]}}, " +
                                   first);
     },
     {{LogLevel::Warning, "Saves/save.save: \"lamp\": \"5TestLantern\": TestLantern+LanternData, Draskmere: "
                          "skipped, this version of the game does not know it"},
      {LogLevel::Warning, kSilentMissing},
      {LogLevel::Warning, kSilentMissing}},
     kLoaded,
     [](SaveFailureTest& test) {
         EXPECT_EQ(test.Counter("Lamp").count, 3);
         EXPECT_EQ(test.Counter("Lamp", 1).count, 7);
         EXPECT_EQ(test.Counter("Shelf/Board/Jar").count, 1);
     }},
    {"a type tag inside a record that names no record type",
     [](const std::string& golden) {
         // Unlike an unknown component, a wrong tag on a value within a known record refuses the
         // whole file. Every such tag is changed, yet just one error and the notice about the kept
         // file may be logged.
         return Replace(golden, "SaveableEntity+Vector3Data", "SaveableEntity+Vector9Data");
     },
     {{LogLevel::Error, "\"position\": expected \"$type\": \"SaveLoadSystem.SaveableEntity+Vector3Data"},
      kKeptAside},
     kUnreadable,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"a value of the wrong type",
     [](const std::string& golden) { return Replace(golden, "\"count\": 1,", "\"count\": \"one\","); },
     {{LogLevel::Error, "\"count\": expected a whole number, got \"one\""}, kKeptAside},
     kUnreadable,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"a null document",
     [](auto&) { return std::string("null"); },
     {{LogLevel::Error, "the document is null"}, kKeptAside},
     kUnreadable,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
    {"something other than a save",
     [](auto&) { return std::string("[1, 2, 3]"); },
     {{LogLevel::Error, "is not a state dictionary"}, kKeptAside},
     kUnreadable,
     [](SaveFailureTest& test) { test.NothingApplied(); }},
};

TEST_P(SaveFailureTest, IsReportedAndHandledAsItShouldBe) {
    Run(GetParam());
}

// GoogleTest accepts only letters, digits and underscores here, so "a null document" becomes
// a_null_document. Names must also be unique: two situations that differ in punctuation alone
// would collide.
std::string RowName(const ::testing::TestParamInfo<Row>& row) {
    std::string name;
    for (const char c : std::string(row.param.situation))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Situations, SaveFailureTest, ::testing::ValuesIn(kRows), RowName);

} // namespace
