#pragma once
// Text for the window: DejaVu Sans through SDL2_ttf, each glyph rendered once per size and style
// into one atlas texture, then drawn as textured rectangles by a Painter2D. Lays out lines with
// word wrapping to a width, and measures strings for the console.

#include "backends/sdl/Painter2D.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace sdl {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    auto operator<=>(const TextStyle&) const = default;
};

class GlyphCache {
public:
    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Opens the fonts and makes the atlas; false with a message when the font cannot be read.
    bool Init(std::string& error);
    // Called before a frame is drawn: an atlas that filled up during the last frame (every
    // resize brings new pixel sizes) starts empty again, so no character stays missing.
    void BeginFrame();

    struct Glyph {
        Vector2 uvMin, uvMax;
        int width = 0, height = 0; // of the rendered picture, whose top is the line's top
        int advance = 0;
    };
    const Glyph& Get(char32_t codepoint, const TextStyle& style);
    int LineHeight(const TextStyle& style);
    int Ascent(const TextStyle& style);
    GLuint Texture() const { return texture_; }

    // Width in pixels of one line of plain text.
    float Measure(std::string_view utf8, const TextStyle& style);
    // Draws one line of plain text with its top-left corner at `topLeft` (y up).
    void DrawLine(Painter2D& painter, std::string_view utf8, Vector2 topLeft, const TextStyle& style,
                  const Color& color);

    // Decodes UTF-8; a broken byte stands for itself as U+FFFD.
    static std::vector<char32_t> Decode(std::string_view utf8);

private:
    TTF_Font* Font(const TextStyle& style);

    std::map<TextStyle, TTF_Font*> fonts_;
    std::map<std::pair<char32_t, TextStyle>, Glyph> glyphs_;
    GLuint texture_ = 0;
    int atlasSize_ = 2048;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

} // namespace sdl
