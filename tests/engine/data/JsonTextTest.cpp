// Text read as JSON is either the whole document or refused with the parser's first complaint,
// whole, so a player mending a file sees where it goes wrong.

#include "engine/data/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case is compared with the full message, so the prefix, the parser's error id, the position
// and its wording are all fixed here; a change in how the JSON library phrases an error fails this
// test. Columns count from 1: in {"set": } the closing brace is the ninth character, hence column
// 9. Input that ends early is reported one past its last character, so the twelve characters of
// {"a": [1, 2] give column 13.
TEST(JsonText, ABrokenTextIsRefusedWithTheParsersFirstComplaint) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    // The deeply nested text is also never closed, yet the depth message is expected, so the limit
    // has to be reported ahead of the missing brackets.
    const Case cases[] = {
        {"empty", "",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error "
         "while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"a value missing", R"({"set": })",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 9: syntax error "
         "while "
         "parsing value - unexpected '}'; expected '[', '{', or a literal"},
        {"an object left open", R"({"a": [1, 2])",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 13: syntax error "
         "while "
         "parsing object - unexpected end of input; expected '}'"},
        {"words after the value", R"({"a": 1} x)",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 10: syntax error "
         "while "
         "parsing value - invalid literal; last read: '1} x'; expected end of input"},
        {"a second value", R"({"a": 1} {"b": 2})",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 10: syntax error "
         "while "
         "parsing value - unexpected '{'; expected end of input"},
        {"a number too large", R"({"a": 1e400})",
         "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"a bad escape", R"(["\x"])",
         "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 4: syntax error "
         "while "
         "parsing value - invalid string: forbidden character after backslash; last read: '\"\\x'"},
        {"nested too deep",
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "not valid JSON: values nest deeper than 128 levels"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const engine::Result<nlohmann::json> parsed = engine::ParseJsonText(each.text);
        // A text that is wrongly accepted ends the whole test here, while a wrong message lets the
        // remaining cases run.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error, each.message);
    }
}

// The spaces around the document are part of the check: whitespace outside the value is not "words
// after the value".
TEST(JsonText, AWholeDocumentIsReadAsItStands) {
    const engine::Result<nlohmann::json> parsed = engine::ParseJsonText(
        R"( {"name": "Door", "rotation": [0, 90.5, 0], "set": {"a": null, "b": true}} )");
    ASSERT_TRUE(parsed) << parsed.error;
    // In nlohmann's list form, a list made up of pairs that start with a string becomes an object
    // and other lists become arrays, so "rotation" is compared as an array and "set" as an object.
    EXPECT_EQ(*parsed,
              (nlohmann::json{
                  {"name", "Door"}, {"rotation", {0, 90.5, 0}}, {"set", {{"a", nullptr}, {"b", true}}}}));
}

} // namespace
