#pragma once
// The mouse cursor the game asks for (engine::Device): a tile of the atlas with its hot spot, or
// the system arrow when none is named. Made again only when the request changes.

#include "engine/render/TileAtlas.h"

#include <SDL.h>
#include <filesystem>
#include <string>

namespace engine {
class Device;
}

namespace sdl {

class CursorImage {
public:
    explicit CursorImage(std::filesystem::path assetFolder) : assets_(std::move(assetFolder)) {}
    ~CursorImage();
    CursorImage(const CursorImage&) = delete;
    CursorImage& operator=(const CursorImage&) = delete;

    void Follow(const engine::Device& device);

private:
    SDL_Cursor* Make(const std::string& tile, int hotX, int hotY);

    std::filesystem::path assets_;
    engine::TileAtlas atlas_; // read when the first cursor is asked for
    bool atlasRead_ = false;
    std::string shown_;
    SDL_Cursor* cursor_ = nullptr;
};

} // namespace sdl
