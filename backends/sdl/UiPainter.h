#pragma once
// Draws the UI over the world: every item of UiSystem::DrawList, bottom first. Images (tiles of
// the atlas, or plain colour) with horizontal, vertical and radial fills; raw images with their
// texture rectangle and wrap mode; texts with their coloured runs, line breaks, word wrapping to
// the rectangle's width and alignment. Canvas-group alpha is already in each item's colour.

#include "backends/sdl/GlTextures.h"
#include "backends/sdl/GlyphCache.h"
#include "backends/sdl/Painter2D.h"

#include <vector>

namespace engine {
class Image;
class RawImage;
class Text;
class TextureLibrary;
struct UiDrawItem;
} // namespace engine

namespace sdl {

class UiPainter {
public:
    UiPainter(Painter2D& painter, GlyphCache& glyphs, GlTextures& textures)
        : painter_(painter), glyphs_(glyphs), textures_(textures) {}

    // `items` is the UI's DrawList of this frame.
    void Draw(const std::vector<engine::UiDrawItem>& items, const engine::TextureLibrary& library);

private:
    void DrawImage(const engine::Image& image, const engine::UiDrawItem& item,
                   const engine::TextureLibrary& library);
    void DrawRawImage(const engine::RawImage& image, const engine::UiDrawItem& item,
                      const engine::TextureLibrary& library);
    void DrawText(const engine::Text& text, const engine::UiDrawItem& item);

    Painter2D& painter_;
    GlyphCache& glyphs_;
    GlTextures& textures_;
};

} // namespace sdl
