#include "engine/data/JsonText.h"

#include <fmt/format.h>

namespace engine {
namespace {

// The deepest nesting of brackets in the text, outside strings; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

Result<nlohmann::json> ParseJsonText(std::string_view text) {
    if (NestingDepth(text, kMaxJsonNesting) > kMaxJsonNesting)
        return Fail(fmt::format("not valid JSON: values nest deeper than {} levels", kMaxJsonNesting));
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) { // bad syntax, or a number too large
        return Fail(fmt::format("not valid JSON: {}", error.what()));
    }
}

} // namespace engine
