#pragma once
// A texture made at run time, by name: RGBA pixels that game code writes (the auto-map draws
// its cells into one), or a render target that a camera draws into. Rows run bottom-up, so
// (0, 0) is the bottom-left pixel, as with screen points. Writes show once Apply() is called,
// which bumps the version the renderer compares against (versions are unique across all
// textures, so a replaced texture never looks like the one before it).

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(std::string name, int width, int height, bool renderTarget);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsRenderTarget() const { return renderTarget_; }

    // Pixels outside the texture are ignored on write and read as clear.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    // Makes the writes since the last Apply visible to the renderer.
    void Apply();

    std::uint64_t Version() const { return version_; }
    // Four bytes a pixel, rows bottom-up.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    std::string name_;
    int width_;
    int height_;
    bool renderTarget_;
    std::uint64_t version_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
