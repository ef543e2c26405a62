// The save text reader is strict JSON read straight into records: what it takes, what it refuses,
// and that its complaints say where.

#include "game/save/SaveDocument.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <string>

using save_testing::ReadFixture;
using save_testing::SaveTest;

namespace {

// Edits the text of one saved document, SaveFixture.save, and hands each variant to
// game::ReadSaveDocument, checking whether it is accepted, what the error says or what the records
// hold. No scene is loaded and no save file is written: the document stays a string throughout.
// The inherited fixture matters for its constructor, which registers the counter's record type
// that the document names.
class SaveReaderTest : public SaveTest {};

// The fixture document with one piece of its text replaced.
std::string Changed(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. A piece that is not found fails the test but returns the
    // text unchanged, so the checks after it then run on the untouched document.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct ReaderCase {
    const char* what;
    std::string from, to;
    bool accepted;
};

TEST_F(SaveReaderTest, TakesWhatJsonAllowsAndRefusesTheRest) {
    const std::string fixture = ReadFixture("SaveFixture.save");
    // An empty `from` leaves the fixture as it is. 1e-400 lies below the smallest double and may
    // become 0, while 1e400 lies above the largest (about 1.8e308) and is refused. Skipped parts
    // must still be JSON, hence the rows with [1,,2].
    const ReaderCase cases[] = {
        {"the document as written", "", "", true},
        {"a byte-order mark", "{", "\xEF\xBB\xBF{", true},
        {"a tiny number that rounds to zero", "\"weight\": 0.1", "\"weight\": 1e-400", true},
        {"a number too big for a double", "\"weight\": 0.1", "\"weight\": 1e400", false},
        {"a leading zero", "\"count\": 3", "\"count\": 03", false},
        {"a trailing comma in an object", "\"count\": 3,", "\"count\": 3,,", false},
        {"a trailing comma in a list", "\"brass \\\"old\\\"\"\n", "\"brass \\\"old\\\"\",\n", false},
        {"a comment", "\"count\": 3,", "\"count\": 3, // three", false},
        {"a component record of a type this build does not know (skipped)", "TestCounter+CounterData, Draskmere",
         "TestCounter+Nothing, Draskmere", true},
        {"a component record of a type this build does not know, not JSON",
         "TestCounter+CounterData, Draskmere\",\n      \"count\": 3,",
         "TestCounter+Nothing, Draskmere\",\n      \"count\": [1,,2],", false},
        {"an unknown tag of a record inside a record", "SaveableEntity+Vector3Data, Draskmere",
         "SaveableEntity+Vector9Data, Draskmere", false},
        {"a member the record does not declare (skipped)", "\"count\": 3,",
         "\"count\": 3, \"colour\": [1, {}],", true},
        {"a member the record does not declare, not JSON", "\"count\": 3,",
         "\"count\": 3, \"colour\": [1,,2],", false},
        {"a value of the wrong type", "\"count\": 3", "\"count\": \"three\"", false},
        {"text cut short", "", "", false},
    };
    for (const ReaderCase& each : cases) {
        SCOPED_TRACE(each.what);
        std::string text = each.from.empty() ? fixture : Changed(fixture, each.from, each.to);
        // This row is picked out by its name, so the name here and in the table must change
        // together; otherwise the whole document is read and accepted.
        if (std::string(each.what) == "text cut short") text.resize(text.size() / 2);
        const auto read = game::ReadSaveDocument(text);
        EXPECT_EQ(static_cast<bool>(read), each.accepted) << (read ? "" : read.error);
    }
}

TEST_F(SaveReaderTest, ABrokenDocumentIsNamedByLineAndColumn) {
    const std::string broken = Changed(ReadFixture("SaveFixture.save"), "\"count\": 3", "\"count\" 3");
    const auto read = game::ReadSaveDocument(broken);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error.find("line 8"), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("column"), std::string::npos) << read.error;
}

// A member given twice is read over the first, as JSON readers take the last: a null metadata or
// child list after a real one leaves none.
TEST_F(SaveReaderTest, ARepeatedMemberIsReadOverTheFirstEvenWhenItIsNull) {
    const std::string fixture = ReadFixture("SaveFixture.save");
    for (const char* member : {"ObjectMetadata", "ChildData"}) {
        SCOPED_TRACE(member);
        // The lamp's record ends with its ChildData list; a null member after it repeats one.
        const std::size_t lamp = fixture.find("\"lamp\"");
        // A closing brace indented by two ends a top-level record, and inserting before its line
        // break puts the new member right after the record's last value. If the lamp is not found,
        // this search starts at npos and finds nothing either, so one assertion covers both.
        const std::size_t end = fixture.find("\n  },\n", lamp);
        ASSERT_NE(end, std::string::npos);
        std::string repeated = fixture;
        repeated.insert(end, fmt::format(",\n    \"{}\": null", member));
        const auto read = game::ReadSaveDocument(repeated);
        ASSERT_TRUE(read) << read.error;
        const game::EntityRecordPtr& record = *read->Find("lamp");
        ASSERT_NE(record, nullptr);
        if (std::string_view(member) == "ObjectMetadata") {
            // The flag tells that the member was given, not that it holds something: it stays true
            // while the null empties the metadata itself.
            EXPECT_TRUE(record->hasMetadata);
            EXPECT_FALSE(record->metadata);
        } else {
            EXPECT_FALSE(record->childData);
        }
    }
}

} // namespace
