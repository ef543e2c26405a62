/*
 * Turns marked-up text into styled runs in three passes. Tokenize cuts the text into plain pieces
 * and recognised tags, MatchTags marks the tags that form proper pairs, and ParseRichText walks
 * the tokens with a stack of styles, handing text to a RunBuilder that splits it into lines.
 * Tokens are views into the source text, which must outlive them; runs own copies. Tags left
 * unmatched are emitted from their source text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

enum class TagKind { Color, Bold, Italic };

struct Token {
    std::string_view text; // the source text, shown when the token is not a working tag
    bool isTag = false;
    bool opens = false;
    TagKind kind = TagKind::Color;
    Color color{1, 1, 1, 1};
    // Set by MatchTags on both halves of a pair; a tag without it is shown as written.
    bool matched = false;
};

struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Packed as 0xRRGGBBAA, the layout FromRgba unpacks.
constexpr std::array<std::pair<std::string_view, unsigned>, 22> kColorNames{{
    {"aqua", 0x00ffffffu},   {"black", 0x000000ffu},     {"blue", 0x0000ffffu},    {"brown", 0xa52a2affu},
    {"cyan", 0x00ffffffu},   {"darkblue", 0x0000a0ffu},  {"fuchsia", 0xff00ffffu}, {"green", 0x008000ffu},
    {"grey", 0x808080ffu},   {"lightblue", 0xadd8e6ffu}, {"lime", 0x00ff00ffu},    {"magenta", 0xff00ffffu},
    {"maroon", 0x800000ffu}, {"navy", 0x000080ffu},      {"olive", 0x808000ffu},   {"orange", 0xffa500ffu},
    {"purple", 0x800080ffu}, {"red", 0xff0000ffu},       {"silver", 0xc0c0c0ffu},  {"teal", 0x008080ffu},
    {"white", 0xffffffffu},  {"yellow", 0xffff00ffu},
}};

// For example 0xffa500ff gives red 1, green 165 / 255 (about 0.647), blue 0 and alpha 1.
Color FromRgba(unsigned rgba) {
    auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// The tag written between '<' and '>', or a plain-text token when it is not one we know.
Token ReadTag(std::string_view source, std::string_view inside) {
    // Starts as plain text holding the whole tag with its brackets; each early return below leaves
    // it so.
    Token token{source};
    const bool closes = !inside.empty() && inside.front() == '/';
    const std::string_view name = closes ? inside.substr(1) : inside;
    auto tag = [&](TagKind kind) {
        token.isTag = true;
        token.opens = !closes;
        token.kind = kind;
        return token;
    };
    if (EqualsNoCase(name, "b")) return tag(TagKind::Bold);
    if (EqualsNoCase(name, "i")) return tag(TagKind::Italic);
    if (closes) return EqualsNoCase(name, "color") ? tag(TagKind::Color) : token;
    constexpr std::string_view kColorPrefix = "color=";
    // The size test also turns away "color=" with nothing after it.
    if (name.size() <= kColorPrefix.size() ||
        !EqualsNoCase(name.substr(0, kColorPrefix.size()), kColorPrefix))
        return token;
    std::string_view value = name.substr(kColorPrefix.size());
    // At least two characters are needed, so that a lone quote is not taken for both the opening
    // and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    const std::optional<Color> color = ParseColorValue(value);
    if (!color) return token;
    token.color = *color;
    return tag(TagKind::Color);
}

std::vector<Token> Tokenize(std::string_view text, bool markup) {
    std::vector<Token> tokens;
    std::size_t plainStart = 0;
    auto flushPlain = [&](std::size_t end) {
        if (end > plainStart) tokens.push_back(Token{text.substr(plainStart, end - plainStart)});
    };
    // With markup off the loop never runs, and the whole text becomes a single plain token.
    for (std::size_t i = 0; markup && i < text.size(); ++i) {
        if (text[i] != '<') continue;
        // Stopping at either bracket keeps a stray '<' from swallowing a real tag: in "1<2<b>" the
        // first '<' meets another '<' and stays plain, and the scan goes on to find "<b>".
        const std::size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] != '>') continue;
        Token token = ReadTag(text.substr(i, close + 1 - i), text.substr(i + 1, close - i - 1));
        // plainStart has not moved, so an unrecognised tag stays inside the surrounding plain
        // piece.
        if (!token.isTag) continue;
        flushPlain(i);
        tokens.push_back(token);
        plainStart = close + 1;
        // The loop's increment then steps past the '>'.
        i = close;
    }
    flushPlain(text.size());
    return tokens;
}

// Pairs every closing tag with the open tag of its kind on top of the stack; the rest stay plain.
void MatchTags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for their partner. A closing tag is compared with the
    // top one only: in "<b>x<i>y</b>" the "</b>" meets "<i>", so nothing pairs and the whole text
    // is shown as typed.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isTag) continue;
        if (tokens[i].opens) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == tokens[i].kind) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& runs) : runs_(runs) {}

    void Append(std::string_view text, const Style& style) {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string_view piece =
                text.substr(start, end == std::string_view::npos ? end : end - start);
            AppendOnLine(piece, style);
            if (end == std::string_view::npos) break;
            ++line_;
            start = end + 1;
        }
    }

private:
    void AppendOnLine(std::string_view piece, const Style& style) {
        if (piece.empty()) return;
        // Joins neighbouring text of the same line and style, so a tag shown as plain text does
        // not split its surroundings into separate runs.
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.line == line_ && last.color == style.color && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text += piece;
                return;
            }
        }
        runs_.push_back({std::string(piece), style.color, line_, style.bold, style.italic});
    }

    std::vector<TextRun>& runs_;
    // Kept between Append calls, since one line may be made of several tokens.
    int line_ = 0;
};

} // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        unsigned rgba = 0;
        for (char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0) return std::nullopt;
            rgba = rgba * 16u + static_cast<unsigned>(digit);
        }
        // Six digits carry no alpha, so the value is shifted up and made opaque: ff8000 becomes
        // ff8000ff.
        if (digits.size() == 6) rgba = rgba * 256u + 0xffu;
        return FromRgba(rgba);
    }
    for (const auto& [name, rgba] : kColorNames)
        if (EqualsNoCase(name, value)) return FromRgba(rgba);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, bool markup) {
    std::vector<Token> tokens = Tokenize(text, markup);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    RunBuilder builder(runs);
    // The base style at the bottom is never popped, because a matched closing tag comes only after
    // its matched opening tag has pushed a style.
    std::vector<Style> styles{{baseColor, false, false}};
    for (const Token& token : tokens) {
        if (!token.matched) {
            builder.Append(token.text, styles.back());
            continue;
        }
        if (!token.opens) {
            styles.pop_back();
            continue;
        }
        // Copied from the enclosing style, so that bold inside a colour tag keeps the colour; the
        // matching close goes back to it by popping.
        Style style = styles.back();
        switch (token.kind) {
        case TagKind::Color:
            style.color = token.color;
            // Multiplied by the base alpha, not by that of an enclosing colour tag: alpha 0.5 on a
            // base of 0.5 gives 0.25, however deep the nesting.
            style.color.w *= baseColor.w;
            break;
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        }
        styles.push_back(style);
    }
    return runs;
}

std::string RunsText(const std::vector<TextRun>& runs) {
    std::string text;
    int line = 0;
    for (const TextRun& run : runs) {
        for (; line < run.line; ++line)
            text += '\n';
        text += run.text;
    }
    return text;
}

} // namespace engine
