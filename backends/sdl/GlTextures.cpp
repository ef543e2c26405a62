/*
 * Turns texture names into GL textures: the empty name gives plain white, a library texture its
 * own GL copy, and an atlas tile a part of the atlas image. Resolve tries them in that order, so a
 * library texture hides a tile of the same name. Upload keeps the copies in runtime_ by name and
 * refreshes one when its version changes; Framebuffer makes such a copy drawable, and Prune drops
 * copies whose texture is gone. A GL context must be current from construction to destruction.
 */
#include "backends/sdl/GlTextures.h"

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

#include <stb_image.h>

namespace sdl {

// Null `pixels` only reserves the storage, which is how Upload uses it. The filter must be set:
// GL's default for shrinking expects mipmaps, and without them the texture would count as
// incomplete. The new texture stays bound.
GLuint MakeNearestTexture(int width, int height, const void* pixels, GLint wrap) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

GlTextures::GlTextures() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = MakeNearestTexture(1, 1, white, GL_REPEAT);
}

GlTextures::~GlTextures() {
    for (auto& [name, runtime] : runtime_)
        Free(runtime);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    glDeleteTextures(1, &white_);
}

bool GlTextures::LoadAtlas(const std::filesystem::path& assetFolder, std::string& error) {
    if (!atlas_.Load(assetFolder / "atlas.json", error)) return false;
    const std::filesystem::path image = assetFolder / atlas_.ImageFile();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(image.c_str(), &width, &height, &channels, 4);
    // The tile table is already filled when the image fails, which is why Resolve checks
    // atlasTexture_ as well as the tile.
    if (!pixels) {
        error = image.string() + ": " + stbi_failure_reason();
        return false;
    }
    // Rows go up as read (top row first), so a texture coordinate t equals the atlas's v.
    atlasTexture_ = MakeNearestTexture(width, height, pixels, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    return true;
}

GlTextureRef GlTextures::Resolve(const std::string& name, const engine::TextureLibrary& library) {
    if (name.empty()) return {white_, {0, 0, 1, 1}, true};
    if (const engine::Texture* texture = library.Find(name))
        return {Upload(*texture).texture, {0, 0, 1, 1}, true};
    // The height is negative because rows are stored top first: uvMin.y 0.25 and uvMax.y 0.5 give
    // a start of 0.5 and a height of -0.25. The last value is false here because the atlas clamps
    // at its edges, while the white and library textures repeat.
    if (const engine::AtlasTile* tile = atlas_.Find(name); tile && atlasTexture_)
        return {atlasTexture_,
                {tile->uvMin.x, tile->uvMax.y, tile->uvMax.x - tile->uvMin.x, tile->uvMin.y - tile->uvMax.y},
                false};
    // One warning for each name, however often it is drawn.
    if (warned_.insert(name).second)
        engine::Log::Warningf("No tile or runtime texture is called \"{}\"; drawing it plain", name);
    return {white_, {0, 0, 1, 1}, true};
}

GlTextures::Runtime& GlTextures::Upload(const engine::Texture& texture) {
    // The first use of a name creates an empty entry, which the checks below then fill.
    Runtime& runtime = runtime_[texture.Name()];
    if (runtime.version == texture.Version()) return runtime;
    // GL storage is made anew only for a first use or a new size, say 64x64 to 128x64; otherwise
    // the pixels are overwritten in place. Free also drops the framebuffer, since its attachments
    // have the old size.
    if (runtime.width != texture.Width() || runtime.height != texture.Height() || !runtime.texture) {
        Free(runtime);
        runtime.texture = MakeNearestTexture(texture.Width(), texture.Height(), nullptr, GL_REPEAT);
        runtime.width = texture.Width();
        runtime.height = texture.Height();
    }
    // A render target gets its picture from a camera, so no pixels are copied over it.
    if (!texture.IsRenderTarget()) {
        glBindTexture(GL_TEXTURE_2D, runtime.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        texture.Pixels().data());
    }
    runtime.version = texture.Version();
    return runtime;
}

GLuint GlTextures::Framebuffer(const engine::Texture& target) {
    // Must come first: a change of size frees the old framebuffer, and the check below then sees
    // that a new one is needed.
    Runtime& runtime = Upload(target);
    // An existing framebuffer is returned without being bound, so callers bind the result
    // themselves.
    if (runtime.framebuffer) return runtime.framebuffer;
    glGenFramebuffers(1, &runtime.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, runtime.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, runtime.texture, 0);
    glGenRenderbuffers(1, &runtime.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, runtime.depth);
    // The depth buffer must match the texture's size, so both are made and freed together.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, runtime.width, runtime.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, runtime.depth);
    // A failure is only logged; the framebuffer is kept and returned, so the message does not come
    // back every frame.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Errorf("The render target \"{}\" ({}x{}) cannot be drawn into", target.Name(),
                            runtime.width, runtime.height);
    return runtime.framebuffer;
}

void GlTextures::Prune(const engine::TextureLibrary& library) {
    // erase returns the next entry, so the iterator is advanced by hand only for textures that
    // stay.
    for (auto it = runtime_.begin(); it != runtime_.end();) {
        const engine::Texture* texture = library.Find(it->first);
        if (texture) {
            ++it;
            continue;
        }
        Free(it->second);
        it = runtime_.erase(it);
    }
}

void GlTextures::Free(Runtime& runtime) {
    if (runtime.framebuffer) glDeleteFramebuffers(1, &runtime.framebuffer);
    if (runtime.depth) glDeleteRenderbuffers(1, &runtime.depth);
    if (runtime.texture) glDeleteTextures(1, &runtime.texture);
    // Clearing the handles prevents a second delete and makes Upload and Framebuffer build new
    // objects on the next use.
    runtime = {};
}

} // namespace sdl
