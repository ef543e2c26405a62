/*
 * Keeps the mouse cursor in step with the tile the device names. Follow compares that name with
 * the last one it handled and, on a change, has Make cut the tile out of the atlas image and build
 * an SDL cursor, which this object owns until it is replaced or destroyed. When Make returns null,
 * Follow falls back to SDL's default cursor.
 */
#include "backends/sdl/CursorImage.h"

#include "engine/core/Log.h"
#include "engine/services/Device.h"

#include <stb_image.h>

namespace sdl {

CursorImage::~CursorImage() {
    if (cursor_) SDL_FreeCursor(cursor_);
}

void CursorImage::Follow(const engine::Device& device) {
    if (device.CursorTexture() == shown_) return;
    // Remembered before Make is tried, so a tile that fails is warned about once and not on every
    // call.
    shown_ = device.CursorTexture();
    SDL_Cursor* made = nullptr;
    if (!shown_.empty())
        made = Make(shown_, static_cast<int>(device.CursorHotSpot().x),
                    static_cast<int>(device.CursorHotSpot().y));
    SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
    // The old cursor is freed only after another one has been set.
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
}

SDL_Cursor* CursorImage::Make(const std::string& tile, int hotX, int hotY) {
    if (!atlasRead_) {
        // Set before loading, so a failed load is not repeated for later tiles.
        atlasRead_ = true;
        std::string error;
        if (!atlas_.Load(assets_ / "atlas.json", error))
            engine::Log::Warningf("No cursor pictures: {}", error);
    }
    const engine::AtlasTile* found = atlas_.Find(tile);
    if (!found) {
        engine::Log::Warningf("No tile \"{}\" for the cursor; showing the system arrow", tile);
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    const std::filesystem::path image = assets_ / atlas_.ImageFile();
    stbi_uc* pixels = stbi_load(image.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        engine::Log::Warningf("The cursor's image {} could not be read: {}", image.string(),
                              stbi_failure_reason());
        return nullptr;
    }
    SDL_Cursor* cursor = nullptr;
    // The surface reads straight from the image's memory, so a tile reaching past an edge must be
    // refused. In an image 256 wide, a tile at x 16, y 32 starts at byte (32 * 256 + 16) * 4 =
    // 32832.
    if (found->x >= 0 && found->y >= 0 && found->x + found->width <= width &&
        found->y + found->height <= height) {
        // The tile's rows, top first, straight out of the atlas image.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels + (static_cast<std::size_t>(found->y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(found->x)) *
                         4,
            found->width, found->height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            cursor = SDL_CreateColorCursor(surface, hotX, hotY);
            SDL_FreeSurface(surface);
        }
    }
    // Only now, because the surface borrowed this buffer instead of copying it.
    stbi_image_free(pixels);
    if (!cursor) engine::Log::Warningf("The cursor \"{}\" could not be made: {}", tile, SDL_GetError());
    return cursor;
}

} // namespace sdl
