/*
 * Turns UTF-8 text into textured quads. DrawLine and Measure decode a string and ask Get for each
 * character; a miss there opens the font if needed, renders the glyph with SDL_ttf and has Place
 * upload it to the current shelf, a row of the atlas filled from left to right. When the atlas at
 * kLargestAtlas is full, new glyphs keep only their advance until the next BeginFrame. That call
 * belongs before a frame's first text, since it deletes textures that gathered quads may still
 * name.
 */
#include "backends/sdl/GlyphCache.h"

#include "backends/sdl/GlTextures.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace sdl {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

GlyphCache::~GlyphCache() {
    for (auto& [style, font] : fonts_)
        TTF_CloseFont(font);
    if (texture_) glDeleteTextures(1, &texture_);
    for (GLuint texture : outgrown_)
        glDeleteTextures(1, &texture);
    if (TTF_WasInit()) TTF_Quit();
}

// Only the regular font is tested, at 16 pixels, because Font falls back to it when the bold file
// does not open. The atlas is made last, so a failed Init creates no texture.
bool GlyphCache::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    if (!Font({16, false, false})) {
        error = std::string("the font ") + kRegularFont + " cannot be read: " + TTF_GetError() +
                " (install fonts-dejavu-core)";
        return false;
    }
    MakeAtlas();
    return true;
}

void GlyphCache::MakeAtlas() {
    // The painter may hold quads that name the old texture and are not drawn yet, so it is only
    // set aside here; BeginFrame deletes it.
    if (texture_) outgrown_.push_back(texture_);
    // Cleared, so that sampling at a glyph's edge meets nothing but transparent black.
    const std::vector<std::uint8_t> clear(
        static_cast<std::size_t>(atlasSize_) * static_cast<std::size_t>(atlasSize_) * 4, 0);
    texture_ = MakeNearestTexture(atlasSize_, atlasSize_, clear.data(), GL_CLAMP_TO_EDGE);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

void GlyphCache::BeginFrame() {
    for (GLuint texture : outgrown_)
        glDeleteTextures(1, &texture);
    outgrown_.clear();
    if (!full_) return;
    // What was drawn from the old atlas has been drawn; start over with the sizes in use now.
    glyphs_.clear();
    // Closing the fonts as well drops sizes that are no longer used; Font opens the needed ones
    // again.
    for (auto& [style, font] : fonts_)
        TTF_CloseFont(font);
    fonts_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

// The clamped size is the key, so sizes 2 and 4 share one font. A font that fails to open is not
// remembered: the caller gets null and the next call tries again.
TTF_Font* GlyphCache::Font(const TextStyle& style) {
    const TextStyle key{std::clamp(style.pixelSize, 4, 256), style.bold, style.italic};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(key.bold ? kBoldFont : kRegularFont, key.pixelSize);
    if (!font && key.bold) font = TTF_OpenFont(kRegularFont, key.pixelSize);
    if (font && key.italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    if (font) fonts_[key] = font;
    return font;
}

int GlyphCache::LineHeight(const TextStyle& style) {
    TTF_Font* font = Font(style);
    return font ? TTF_FontLineSkip(font) : style.pixelSize;
}

int GlyphCache::Ascent(const TextStyle& style) {
    TTF_Font* font = Font(style);
    return font ? TTF_FontAscent(font) : style.pixelSize;
}

// The result lives in glyphs_ and is valid only until the atlas grows or starts over, so use it
// before asking for another glyph.
const GlyphCache::Glyph& GlyphCache::Get(char32_t codepoint, const TextStyle& style) {
    const auto key =
        std::make_pair(codepoint, TextStyle{std::clamp(style.pixelSize, 4, 256), style.bold, style.italic});
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    // The entry exists before anything can fail, so a glyph that cannot be rendered stays cached
    // with width 0, which DrawLine skips, and is not tried again at each use.
    Glyph& glyph = glyphs_[key];
    TTF_Font* font = Font(style);
    if (!font) return glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) == 0)
        glyph.advance = advance;
    // The advance is already set, so a space, or a new glyph met while the atlas is full, still
    // moves the pen and keeps the layout.
    if (codepoint == U' ' || full_) return glyph;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* surface =
        SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0); // bytes R, G, B, A
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    // One spare pixel separates neighbours. In a 512 atlas with shelfX_ at 500, a glyph 14 wide
    // gives 515, so it opens a new shelf below the tallest glyph of this one.
    if (shelfX_ + surface->w + 1 > atlasSize_) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + surface->h > atlasSize_ && atlasSize_ < kLargestAtlas) {
        // Twice the size at once: this frame's text so far stays drawn from the old one. Making
        // it forgets every glyph, this one's entry too, so its advance is kept first.
        const int keptAdvance = glyph.advance;
        atlasSize_ *= 2;
        MakeAtlas();
        Glyph& grown = glyphs_[key];
        grown.advance = keptAdvance;
        return Place(grown, surface);
    }
    if (shelfY_ + surface->h > atlasSize_) {
        engine::Log::Info("The glyph atlas is full; it starts over with the next frame");
        full_ = true;
        SDL_FreeSurface(surface);
        return glyph;
    }
    return Place(glyph, surface);
}

const GlyphCache::Glyph& GlyphCache::Place(Glyph& glyph, SDL_Surface* surface) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A surface's pitch can exceed its width times 4, so the rows are packed tightly for the
    // upload.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(surface->w) *
                                   static_cast<std::size_t>(surface->h) * 4);
    for (int y = 0; y < surface->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, surface->w * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>(y) * surface->w * 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, surface->w, surface->h, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.data());
    const float size = static_cast<float>(atlasSize_);
    // The picture's first row (its top) sits at t = shelfY_.
    glyph.uvMin = {static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_ + surface->h) / size};
    glyph.uvMax = {static_cast<float>(shelfX_ + surface->w) / size, static_cast<float>(shelfY_) / size};
    glyph.width = surface->w;
    glyph.height = surface->h;
    shelfX_ += surface->w + 1;
    shelfHeight_ = std::max(shelfHeight_, surface->h);
    SDL_FreeSurface(surface);
    return glyph;
}

float GlyphCache::Measure(std::string_view utf8, const TextStyle& style) {
    float width = 0;
    for (char32_t codepoint : Decode(utf8))
        width += static_cast<float>(Get(codepoint, style).advance);
    return width;
}

void GlyphCache::DrawLine(Painter2D& painter, std::string_view utf8, Vector2 topLeft, const TextStyle& style,
                          const Color& color) {
    float x = topLeft.x;
    for (char32_t codepoint : Decode(utf8)) {
        // Get comes before texture_ is read, because it may replace the atlas; the painter then
        // flushes the quads gathered from the old one.
        const Glyph& glyph = Get(codepoint, style);
        if (glyph.width > 0)
            painter.Rect(texture_, {x, topLeft.y - static_cast<float>(glyph.height)},
                         {x + static_cast<float>(glyph.width), topLeft.y}, glyph.uvMin, glyph.uvMax, color);
        x += static_cast<float>(glyph.advance);
    }
}

std::vector<char32_t> GlyphCache::Decode(std::string_view utf8) {
    std::vector<char32_t> codepoints;
    codepoints.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        char32_t codepoint = length == 1   ? lead
                             : length == 2 ? lead & 0x1fu
                             : length == 3 ? lead & 0x0fu
                                           : lead & 0x07u;
        // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3fu);
        }
        codepoints.push_back(valid ? codepoint : U'\uFFFD');
        // After a broken sequence only one byte is skipped, so a valid character right behind it
        // is still found.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return codepoints;
}

} // namespace sdl
