/*
 * Lays out a JSON document by asking, at each list or object, whether it may stand on one line.
 * Format starts Write at the root, and Write calls itself for the entries of whatever it has to
 * open up. Inline builds the one-line text, which serves both for measuring and as output.
 */
#include "JsonStyle.h"

#include <algorithm>

namespace jsonstyle {
namespace {

using nlohmann::ordered_json;

int Depth(const ordered_json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const ordered_json& item : value)
        deepest = std::max(deepest, Depth(item));
    return deepest + 1;
}

// Keeps non-ASCII characters as they are, and throws on invalid UTF-8.
std::string Scalar(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::strict);
}

std::string Inline(const ordered_json& value) {
    if (!value.is_structured()) return Scalar(value);
    std::string text = value.is_array() ? "[" : "{";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
        if (!first) text += ", ";
        first = false;
        if (value.is_object()) text += Scalar(key) + ": ";
        text += Inline(item);
    }
    return text + (value.is_array() ? "]" : "}");
}

// Characters, not bytes: a glyph such as "↶" takes one column.
int Columns(const std::string& text) {
    // Skips UTF-8 continuation bytes (binary 10xxxxxx), so that three-byte glyph counts once.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Writes `value` whose line already holds `lead` columns (indent and key); `tail` columns follow
// it on the same line (a comma).
void Write(const ordered_json& value, int indent, int lead, int tail, std::string& out) {
    // At indent 2, `"position": [0, 1.5, 0],` needs 14 + 11 + 1 = 26 columns. An indent of 0 means
    // the document itself.
    const bool fits =
        indent > 0 && Depth(value) <= kMaxInlineDepth && lead + Columns(Inline(value)) + tail <= kColumnLimit;
    // Scalars cannot be split, so they may pass the limit.
    if (value.empty() || !value.is_structured() || fits) {
        out += Inline(value);
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    std::size_t left = value.size();
    for (const auto& [key, item] : value.items()) {
        --left;
        out += inner;
        std::string prefix = value.is_object() ? Scalar(key) + ": " : "";
        out += prefix;
        Write(item, indent + 2, indent + 2 + Columns(prefix), left ? 1 : 0, out);
        out += left ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

} // namespace

std::string Format(const nlohmann::ordered_json& document) {
    std::string out;
    Write(document, 0, 0, 0, out);
    return out + "\n";
}

} // namespace jsonstyle
