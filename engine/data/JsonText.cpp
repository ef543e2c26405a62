#include "engine/data/JsonText.h"

#include <fmt/format.h>
#include <set>

namespace engine {
namespace {

// The deepest nesting of brackets in the text, outside strings; stops counting past `limit`. A text
// no longer than the limit cannot nest past it (each level is a bracket): 0, without reading it.
int NestingDepth(std::string_view text, int limit) {
    if (text.size() <= static_cast<std::size_t>(limit)) return 0;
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

// The parser's own document builder, keeping the parser's first complaint (bad syntax, or a number
// too large) instead of throwing it: a file with a mistake is common (a player's edit, a fuzzer's
// input) and a throw costs far more than the parse.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit DocumentBuilder(nlohmann::json& document) : json_sax_dom_parser(document, false) {}
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error) {
        if (complaint.empty()) complaint = error.what();
        return false;
    }
    std::string complaint;
};

} // namespace

Result<nlohmann::json> ParseJsonText(std::string_view text) {
    if (NestingDepth(text, kMaxJsonNesting) > kMaxJsonNesting)
        return Fail(fmt::format("not valid JSON: values nest deeper than {} levels", kMaxJsonNesting));
    nlohmann::json document;
    DocumentBuilder builder(document);
    try {
        if (nlohmann::json::sax_parse(text, &builder)) return document;
    } catch (const nlohmann::json::exception& error) { // the builder's own: an object too large
        return Fail(fmt::format("not valid JSON: {}", error.what()));
    }
    return Fail(fmt::format("not valid JSON: {}", builder.complaint));
}

Result<nlohmann::json> ParseJsonText(std::string_view text, std::vector<std::string>& repeated) {
    if (NestingDepth(text, kMaxJsonNesting) > kMaxJsonNesting)
        return Fail(fmt::format("not valid JSON: values nest deeper than {} levels", kMaxJsonNesting));
    // The member names met so far in each open object, by nesting depth (the parser reports an
    // object's start at the depth around it and its members at the depth inside it).
    std::vector<std::set<std::string>> names(1);
    const auto seen = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        const auto at = static_cast<std::size_t>(depth);
        if (event == nlohmann::json::parse_event_t::object_start) {
            if (names.size() < at + 2) names.resize(at + 2);
            names[at + 1].clear();
        } else if (event == nlohmann::json::parse_event_t::key) {
            if (names.size() < at + 1) names.resize(at + 1);
            std::string name = parsed.get<std::string>();
            if (!names[at].insert(name).second) {
                repeated.push_back(std::move(name));
                return false; // this member and its value are left out: the first stays
            }
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text, seen);
    } catch (const nlohmann::json::exception& error) {
        return Fail(fmt::format("not valid JSON: {}", error.what()));
    }
}

} // namespace engine
