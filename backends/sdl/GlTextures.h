#pragma once
// The GL side of textures: the tile atlas (loaded once from the asset folder), the world's
// runtime textures (uploaded again when their version changes) and the framebuffers of render
// targets. Any name resolves to a texture and the rectangle of it that stands for 0..1 (v up);
// an empty name is plain white, and an unknown one is white too, with one warning per name.

#include "backends/sdl/Gl.h"
#include "engine/core/Math.h"
#include "engine/render/TileAtlas.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {
class Texture;
class TextureLibrary;
} // namespace engine

namespace sdl {

struct GlTextureRef {
    GLuint texture = 0;
    engine::Vector4 rect{0, 0, 1, 1}; // x, y: where (0, 0) maps to; z, w: the size (negative: mirrored)
    bool wholeTexture = true;         // the rectangle covers the whole texture, so it can repeat
};

// A new RGBA texture sampled nearest (crisp pixel-art, and the cheapest sampling for software
// renderers); null pixels leave it undefined.
GLuint MakeNearestTexture(int width, int height, const void* pixels, GLint wrap);

class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // False with a message when the atlas is missing or broken; tiles then draw white.
    bool LoadAtlas(const std::filesystem::path& assetFolder, std::string& error);
    const engine::TileAtlas& Atlas() const { return atlas_; }

    GlTextureRef Resolve(const std::string& name, const engine::TextureLibrary& library);
    GLuint White() const { return white_; }
    // The framebuffer drawing into a render-target texture (with a depth buffer), made on first use.
    GLuint Framebuffer(const engine::Texture& target);
    // Forgets GL textures of runtime textures that no longer exist.
    void Prune(const engine::TextureLibrary& library);

private:
    struct Runtime {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    Runtime& Upload(const engine::Texture& texture);
    static void Free(Runtime& runtime);

    engine::TileAtlas atlas_;
    GLuint atlasTexture_ = 0;
    GLuint white_ = 0;
    std::map<std::string, Runtime> runtime_;
    std::set<std::string> warned_;
};

} // namespace sdl
