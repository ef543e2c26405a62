#pragma once
// The text markup of UI texts, parsed into runs the renderer draws one after another. Markup:
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (optionally quoted), <b>, <i>, each closed by
// its </...> tag, nesting freely. A tag that is malformed, unknown, closes the wrong thing or is
// never closed is shown as plain text, never dropped. A line break starts a new line.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of text of one style on one line (lines count from 0; an empty line has no runs).
struct TextRun {
    std::string text;
    Color color{1, 1, 1, 1};
    int line = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// The runs of `text`. Untagged text has `baseColor`; a colour tag gives its own red, green, blue
// and alpha, times the base alpha (so fading a text fades its coloured words too). Without
// markup, tags are plain text.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool markup = true);
// What the runs say, without the markup, lines joined by '\n'.
std::string RunsText(const std::vector<TextRun>& runs);
// "#RRGGBB", "#RRGGBBAA" (hex, any case) or a colour name ("orange", "red", ...); nothing if not.
std::optional<Color> ParseColorValue(std::string_view value);

} // namespace engine
