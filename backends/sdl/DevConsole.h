#pragma once
// The developer console: a panel over the top half of the window, opened and closed with the
// back-quote key, running lines through the engine's console command table. An input line with
// a cursor at its end, the history of lines run (up and down), and the replies above, scrolled
// with page up and page down. While it is open it takes every key, so nothing typed reaches
// the game.

#include "backends/sdl/GlyphCache.h"
#include "backends/sdl/Painter2D.h"

#include <SDL_events.h>

#include <deque>
#include <string>

namespace engine {
class ConsoleCommands;
}

namespace sdl {

class DevConsole {
public:
    explicit DevConsole(engine::ConsoleCommands& commands) : commands_(commands) {}

    bool IsOpen() const { return open_; }
    void SetOpen(bool open);
    // Takes a keyboard or text event when it belongs to the console; false leaves it to the game.
    bool HandleEvent(const SDL_Event& event);
    // Runs a line as if typed, and shows it and the reply.
    void Submit(const std::string& line);

    // `white` is a plain white texture for the panel.
    void Draw(Painter2D& painter, GlyphCache& glyphs, GLuint white, Vector2 screen) const;
    const std::deque<std::string>& Output() const { return output_; }

private:
    static constexpr std::size_t kMaxOutputLines = 500;
    void AddOutput(const std::string& text);
    void RecallHistory(int step);

    engine::ConsoleCommands& commands_;
    bool open_ = false;
    std::string input_;
    std::deque<std::string> output_;
    int historyCursor_ = -1; // -1: the line being typed; else an index into the history from the newest
    std::size_t scroll_ = 0; // lines scrolled back from the newest
};

} // namespace sdl
