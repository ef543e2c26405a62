#pragma once
// The house style of content JSON: two-space indents, and any list or object that fits on one
// line (within the column limit, nested at most three deep) written on one line, so a position
// reads [0, 1.5, 0] and a small component reads as one line; everything larger, and the document
// itself, one entry a line. Key order is kept as written.

#include <nlohmann/json.hpp>

#include <string>

namespace jsonstyle {

// Widest line the style writes on one line, counted in characters (not bytes).
constexpr int kColumnLimit = 120;
// Deepest nesting written on one line: [1, 2] is 1 deep, {"ref": "x"} 1, {"at": [1, 2]} 2.
constexpr int kMaxInlineDepth = 3;

// The document in house style, ending in a newline.
std::string Format(const nlohmann::ordered_json& document);

} // namespace jsonstyle
