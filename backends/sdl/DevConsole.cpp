/*
 * Turns key and text events into an input line, runs it as a command and draws it with the
 * replies. HandleEvent edits input_ and gives it to Submit on Enter; Submit echoes the line, runs
 * it and splits the reply into entries of output_, which Draw walks from the newest upwards. Up
 * and down replace input_ from the command table's own history. The helpers at the top fit text to
 * the panel by measured width and cut it at character ends.
 */
#include "backends/sdl/DevConsole.h"

#include "engine/services/Console.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace sdl {
namespace {

constexpr int kTextPixels = 16;

// Where the UTF-8 character starting at `at` ends.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    // Steps over the first byte, then over continuation bytes, which have the form 10xxxxxx. For
    // "é" (0xC3 0xA9) at 0 it returns 2.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
        ++at;
    return at;
}

// One line of output cut into pieces that fit `width`: at the last space where it can, else
// within the word.
std::vector<std::string_view> WrapToWidth(std::string_view text, GlyphCache& glyphs, const TextStyle& style,
                                          float width) {
    // The pieces are views into `text`, so the string behind it must outlive them.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    std::size_t lastSpace = std::string_view::npos;
    float used = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = NextCharacter(text, at);
        const float advance = glyphs.Measure(text.substr(at, next - at), style);
        // `at > start` lets a character wider than the whole line stand alone instead of producing
        // an empty piece. With 10 pixels a character and a width of 50, "abc def" overflows at
        // "e": "abc" is pushed, the space is dropped and the next piece starts at "d".
        if (used + advance > width && at > start) {
            const bool atSpace = lastSpace != std::string_view::npos;
            pieces.push_back(text.substr(start, (atSpace ? lastSpace : at) - start));
            start = atSpace ? lastSpace + 1 : at;
            lastSpace = std::string_view::npos;
            // The part of the word already passed moves to the new piece, so its width is counted
            // again.
            used = glyphs.Measure(text.substr(start, at - start), style);
        }
        if (text[at] == ' ') lastSpace = at;
        used += advance;
        at = next;
    }
    // Runs for empty text too, so a blank line of output still takes up one row.
    pieces.push_back(text.substr(start));
    return pieces;
}

// The end of a line that fits `width`: what is being typed stays in sight.
std::string_view TailToWidth(std::string_view text, GlyphCache& glyphs, const TextStyle& style, float width) {
    std::size_t start = 0;
    while (start < text.size() && glyphs.Measure(text.substr(start), style) > width)
        start = NextCharacter(text, start);
    return text.substr(start);
}

} // namespace

void DevConsole::SetOpen(bool open) {
    // Ignoring a call that changes nothing keeps the start and stop of SDL text input paired.
    if (open == open_) return;
    open_ = open;
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool DevConsole::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE) {
        // Repeats are swallowed without toggling, so holding the key down does not make the panel
        // flicker.
        if (!event.key.repeat) SetOpen(!open_);
        return true;
    }
    if (!open_) return false;
    if (event.type == SDL_TEXTINPUT) {
        // The toggle key also produces a text event, so its character is left out of the input; a
        // back-quote therefore cannot be typed here.
        for (const char* c = event.text.text; *c; ++c)
            if (*c != '`') input_ += *c;
        return true;
    }
    if (event.type == SDL_KEYUP) return true;
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        Submit(input_);
        input_.clear();
        break;
    case SDLK_BACKSPACE:
        while (!input_.empty()) { // remove one whole UTF-8 character
            const auto last = static_cast<unsigned char>(input_.back());
            input_.pop_back();
            // Continuation bytes are popped until the character's first byte has gone too: "aé"
            // loses 0xA9, then 0xC3, and "a" remains.
            if ((last & 0xc0) != 0x80) break;
        }
        break;
    case SDLK_ESCAPE:
        SetOpen(false);
        break;
    case SDLK_UP:
        RecallHistory(1);
        break;
    case SDLK_DOWN:
        RecallHistory(-1);
        break;
    case SDLK_PAGEUP:
        // Stops with the oldest entry still in view: 25 entries allow a scroll of at most 24.
        scroll_ = std::min(scroll_ + 10, output_.empty() ? 0 : output_.size() - 1);
        break;
    case SDLK_PAGEDOWN:
        // scroll_ is unsigned, so subtracting from less than 10 would wrap to a huge value.
        scroll_ = scroll_ > 10 ? scroll_ - 10 : 0;
        break;
    default:
        break;
    }
    return true;
}

void DevConsole::Submit(const std::string& line) {
    historyCursor_ = -1;
    scroll_ = 0;
    // A blank line runs nothing and leaves no echo, but it has already returned the view to the
    // newest output.
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    AddOutput("> " + line);
    const std::string reply = commands_.Run(line);
    std::size_t start = 0;
    // An empty reply adds nothing. "a\nb" gives two entries, and "a\n" gives "a" and an empty one.
    while (start <= reply.size() && !reply.empty()) {
        const std::size_t end = reply.find('\n', start);
        AddOutput(reply.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void DevConsole::AddOutput(const std::string& text) {
    output_.push_back(text);
    while (output_.size() > kMaxOutputLines)
        output_.pop_front();
}

void DevConsole::RecallHistory(int step) {
    const auto& history = commands_.History();
    if (history.empty()) return;
    // The cursor counts back from the newest line, the history from the oldest. With 3 lines,
    // cursor 0 reads index 2 and cursor 2 reads index 0; -1 empties the input.
    historyCursor_ = std::clamp(historyCursor_ + step, -1, static_cast<int>(history.size()) - 1);
    input_ = historyCursor_ < 0 ? std::string()
                                : history[history.size() - 1 - static_cast<std::size_t>(historyCursor_)];
}

void DevConsole::Draw(Painter2D& painter, GlyphCache& glyphs, GLuint white, Vector2 screen) const {
    if (!open_) return;
    const TextStyle style{kTextPixels, false, false};
    const float lineHeight = static_cast<float>(glyphs.LineHeight(style));
    const float height = std::floor(screen.y * 0.5f);
    // y grows upwards here: on a screen 720 high the panel runs from 360 to 720, with the input
    // line at its lower edge.
    const float bottom = screen.y - height;
    painter.Rect(white, {0, bottom}, screen, {0, 0}, {1, 1}, {0.02f, 0.02f, 0.05f, 0.85f});
    painter.Rect(white, {0, bottom}, {screen.x, bottom + 2}, {0, 0}, {1, 1}, {0.6f, 0.6f, 0.3f, 1});
    const float margin = 8;
    const float width = std::max(screen.x - 2 * margin, 1.0f);
    const std::string typed = "> " + input_ + "_";
    glyphs.DrawLine(painter, TailToWidth(typed, glyphs, style, width), {margin, bottom + margin + lineHeight},
                    style, {1, 1, 0.6f, 1});
    float y = bottom + margin + 2 * lineHeight + 4;
    // One past the newest entry shown: 30 entries scrolled by 10 give 20, so drawing starts at
    // index 19. The inner min keeps the subtraction from wrapping.
    const std::size_t newest = output_.size() - std::min(scroll_, output_.size());
    for (std::size_t i = newest; i-- > 0 && y <= screen.y;) {
        // Newest at the bottom, so a wrapped line's pieces go up from its last.
        const std::vector<std::string_view> pieces = WrapToWidth(output_[i], glyphs, style, width);
        for (std::size_t piece = pieces.size(); piece-- > 0 && y <= screen.y;) {
            glyphs.DrawLine(painter, pieces[piece], {margin, y}, style, {0.85f, 0.85f, 0.85f, 1});
            y += lineHeight;
        }
    }
}

} // namespace sdl
