#pragma once
// Text for the window: DejaVu Sans through SDL2_ttf, each glyph rendered once per size and style
// into one atlas texture, then drawn as textured rectangles by a Painter2D. Lays out lines with
// word wrapping to a width, and measures strings for the console. The atlas starts small and
// doubles when it fills (a 2048-pixel one is 16 MB that a menu's few sizes never use).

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
    // Called before a frame is drawn: an atlas that filled up at its largest during the last
    // frame (every resize brings new pixel sizes) starts empty again, so no character stays
    // missing; an atlas outgrown during the last frame is let go.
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
    int AtlasSize() const { return atlasSize_; }
    static constexpr int kSmallestAtlas = 512;
    static constexpr int kLargestAtlas = 2048;

    // Width in pixels of one line of plain text.
    float Measure(std::string_view utf8, const TextStyle& style);
    // Draws one line of plain text with its top-left corner at `topLeft` (y up).
    void DrawLine(Painter2D& painter, std::string_view utf8, Vector2 topLeft, const TextStyle& style,
                  const Color& color);

    // Decodes UTF-8; a broken byte stands for itself as U+FFFD.
    static std::vector<char32_t> Decode(std::string_view utf8);

private:
    TTF_Font* Font(const TextStyle& style);
    // A cleared atlas of atlasSize_; the glyphs drawn so far this frame keep the old texture.
    void MakeAtlas();
    // Copies the rendered glyph onto the current shelf and frees the surface.
    const Glyph& Place(Glyph& glyph, SDL_Surface* surface);

    std::map<TextStyle, TTF_Font*> fonts_;
    std::map<std::pair<char32_t, TextStyle>, Glyph> glyphs_;
    GLuint texture_ = 0;
    std::vector<GLuint> outgrown_; // drawn from earlier in this frame
    int atlasSize_ = kSmallestAtlas;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

} // namespace sdl
