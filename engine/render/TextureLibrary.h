#pragma once
// The runtime textures of a world, by name. Cameras with a targetTexture and game code that
// draws pictures make them here; the renderer and UI RawImages find them by the same name.
// Textures live as long as the world (scenes come and go, the auto-map picture stays).

#include "engine/core/WorldSystem.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class TextureLibrary : public WorldSystem {
public:
    explicit TextureLibrary(World&) {}

    // A texture of pixels, made clear; an existing one of that name is replaced.
    Texture& Create(const std::string& name, int width, int height);
    // A texture a camera draws into; an existing one of that name is replaced.
    Texture& CreateRenderTarget(const std::string& name, int width, int height);
    Texture* Find(const std::string& name) const;
    void Remove(const std::string& name) { textures_.erase(name); }
    const std::map<std::string, std::unique_ptr<Texture>>& All() const { return textures_; }

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
};

} // namespace engine
