#pragma once
// The one way content, settings and other files of the game are read as JSON: the text is parsed
// whole, or refused with a message that says why, never an exception. Nesting deeper than any file
// of the game needs is refused before parsing, because copying or walking such a value (which the
// readers do) would run the stack out.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kMaxJsonNesting = 128;

// The document, or why it is not valid JSON ("not valid JSON: ..." with the parser's position).
Result<nlohmann::json> ParseJsonText(std::string_view text);
// The same, for files a player edits by hand: a member given twice in one object keeps its first
// value (a reader that takes the last would pass the mistake over), and the names of the members
// given again are added to `repeated`, in the order met.
Result<nlohmann::json> ParseJsonText(std::string_view text, std::vector<std::string>& repeated);

} // namespace engine
