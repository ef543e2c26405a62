// The house style of content JSON, and every content file written in it.

#include "tools/jsonstyle/JsonStyle.h"
#include "engine/data/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::ordered_json;

// One row of the formatting test: `json` is parsed and formatted, and the result must equal
// `styled` byte for byte, final newline included. `what` only labels a failure.
struct StyleCase {
    const char* what;
    std::string json;
    std::string styled;
};

// A string value that makes {"k": "..."} exactly `columns` wide.
std::string Filler(int columns) {
    // The braces, the quoted key, the colon, the space and the value's two quotes take 9 columns,
    // so Filler(116) gives 107 x's. `columns` must be at least 9, since a negative count would
    // become a huge size.
    return std::string(columns - 9, 'x');
}

TEST(JsonStyle, ShortListsAndSmallObjectsTakeOneLineAndTheRestOneEntryALine) {
    // The object sits at an indent of 4 inside its list, so it is made 116 wide to end at column
    // 120. A comma after it makes 121, which forces it open.
    const std::string edge = Filler(jsonstyle::kColumnLimit - 4);
    // The expected texts spell out each newline and indent. The glyph case swaps one x for a
    // three-byte character, so it passes only if width is counted in characters rather than bytes.
    const StyleCase cases[] = {
        {"a position on one line, keys in their written order",
         R"({"name": "A", "position": [0, 1.5, 0], "active": false})",
         "{\n  \"name\": \"A\",\n  \"position\": [0, 1.5, 0],\n  \"active\": false\n}\n"},
        {"a small component on one line",
         R"({"components": [{"type": "Image", "color": [1, 0, 0, 1], "target": {"ref": "a"}}]})",
         "{\n  \"components\": [{\"type\": \"Image\", \"color\": [1, 0, 0, 1], \"target\": {\"ref\": "
         "\"a\"}}]\n}\n"},
        {"four deep: the outer level one entry a line even when short, the inner three on one",
         R"({"a": [{"b": [{"c": 1}]}]})", "{\n  \"a\": [\n    {\"b\": [{\"c\": 1}]}\n  ]\n}\n"},
        {"exactly at the column limit", "{\"list\": [{\"k\": \"" + edge + "\"}]}",
         "{\n  \"list\": [\n    {\"k\": \"" + edge + "\"}\n  ]\n}\n"},
        {"one column over the limit once the comma follows", "{\"list\": [{\"k\": \"" + edge + "\"}, 1]}",
         "{\n  \"list\": [\n    {\n      \"k\": \"" + edge + "\"\n    },\n    1\n  ]\n}\n"},
        {"a glyph is one column", "{\"list\": [{\"k\": \"\u21b6" + edge.substr(1) + "\"}]}",
         "{\n  \"list\": [\n    {\"k\": \"\u21b6" + edge.substr(1) + "\"}\n  ]\n}\n"},
        {"empty lists and objects", R"({"children": [], "set": {}})",
         "{\n  \"children\": [],\n  \"set\": {}\n}\n"},
        {"numbers and text as written", R"({"a": 0.22, "b": 1e9, "c": -3, "d": "\u00e9\"\n"})",
         "{\n  \"a\": 0.22,\n  \"b\": 1000000000.0,\n  \"c\": -3,\n  \"d\": \"\u00e9\\\"\\n\"\n}\n"},
        {"a top-level list", "[1, 2]", "[\n  1,\n  2\n]\n"},
    };
    // The checks are EXPECTs, so one failing row does not hide the rows after it.
    for (const StyleCase& each : cases) {
        SCOPED_TRACE(each.what);
        const std::string styled = jsonstyle::Format(ordered_json::parse(each.json));
        EXPECT_EQ(styled, each.styled);
        EXPECT_EQ(ordered_json::parse(styled), ordered_json::parse(each.json)); // the same document
        EXPECT_EQ(jsonstyle::Format(ordered_json::parse(styled)), styled);      // and stays so
    }
}

// Every content file is kept in the house style: run build/tools/jsonstyle/jsonstyle content.
TEST(JsonStyle, EveryContentFileIsInTheHouseStyle) {
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Content::DefaultRoot())) {
        // The extension is compared exactly, so a file ending in ".JSON" is passed over.
        if (entry.path().extension() != ".json") continue;
        ++seen;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string written = text.str();
        // Parsing throws on malformed JSON, which fails the test there and ends the scan.
        const std::string styled = jsonstyle::Format(ordered_json::parse(written));
        // The four-iterator form stops at the end of the shorter text, so texts of different
        // lengths can be compared.
        const auto firstDifference =
            std::mismatch(styled.begin(), styled.end(), written.begin(), written.end());
        EXPECT_TRUE(styled == written) << entry.path().string() << " is not in the house style from line "
                                       << 1 + std::count(styled.begin(), firstDifference.first, '\n')
                                       << "; build/tools/jsonstyle/jsonstyle rewrites it";
    }
    EXPECT_GT(seen, 10); // the scan sees the content at all
}

} // namespace
