#include "backends/sdl/DevConsole.h"

#include "engine/services/Console.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {
constexpr int kTextPixels = 16;
}

void DevConsole::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool DevConsole::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE) {
        if (!event.key.repeat) SetOpen(!open_);
        return true;
    }
    if (!open_) return false;
    if (event.type == SDL_TEXTINPUT) {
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
        scroll_ = std::min(scroll_ + 10, output_.empty() ? 0 : output_.size() - 1);
        break;
    case SDLK_PAGEDOWN:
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
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    AddOutput("> " + line);
    const std::string reply = commands_.Run(line);
    std::size_t start = 0;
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
    historyCursor_ = std::clamp(historyCursor_ + step, -1, static_cast<int>(history.size()) - 1);
    input_ = historyCursor_ < 0 ? std::string()
                                : history[history.size() - 1 - static_cast<std::size_t>(historyCursor_)];
}

void DevConsole::Draw(Painter2D& painter, GlyphCache& glyphs, GLuint white, Vector2 screen) const {
    if (!open_) return;
    const TextStyle style{kTextPixels, false, false};
    const float lineHeight = static_cast<float>(glyphs.LineHeight(style));
    const float height = std::floor(screen.y * 0.5f);
    const float bottom = screen.y - height;
    painter.Rect(white, {0, bottom}, screen, {0, 0}, {1, 1}, {0.02f, 0.02f, 0.05f, 0.85f});
    painter.Rect(white, {0, bottom}, {screen.x, bottom + 2}, {0, 0}, {1, 1}, {0.6f, 0.6f, 0.3f, 1});
    const float margin = 8;
    glyphs.DrawLine(painter, "> " + input_ + "_", {margin, bottom + margin + lineHeight}, style,
                    {1, 1, 0.6f, 1});
    float y = bottom + margin + 2 * lineHeight + 4;
    const std::size_t newest = output_.size() - std::min(scroll_, output_.size());
    for (std::size_t i = newest; i-- > 0 && y <= screen.y;) {
        glyphs.DrawLine(painter, output_[i], {margin, y}, style, {0.85f, 0.85f, 0.85f, 1});
        y += lineHeight;
    }
}

} // namespace sdl
