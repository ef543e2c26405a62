/*
 * Keeps run-time textures in a map by name, each owned through a unique_ptr, so a reference from
 * Create or CreateRenderTarget holds until that name is made again or removed.
 */
#include "engine/render/TextureLibrary.h"

namespace engine {

Texture& TextureLibrary::Create(const std::string& name, int width, int height) {
    auto& slot = textures_[name];
    slot = std::make_unique<Texture>(name, width, height, false);
    return *slot;
}

Texture& TextureLibrary::CreateRenderTarget(const std::string& name, int width, int height) {
    auto& slot = textures_[name];
    slot = std::make_unique<Texture>(name, width, height, true);
    return *slot;
}

Texture* TextureLibrary::Find(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second.get();
}

} // namespace engine
