/*
 * Holds a texture's pixels in memory as rows of four bytes each, and a version number that tells
 * users of the texture when it changed. SetPixel and Fill leave the version alone; Apply renews it
 * once the edits are done. A render target has no pixels here, so writes are ignored and reads
 * give transparent black.
 */
#include "engine/render/Texture.h"

#include <cmath>

namespace engine {
namespace {
// Rounds to nearest: 0.5 becomes 127.5 and then 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}
// One counter serves all textures, so a new texture never repeats an older one's version.
std::uint64_t NextVersion() {
    static std::uint64_t last = 0; // the main thread only, as everything that touches textures
    return ++last;
}
} // namespace

Texture::Texture(std::string name, int width, int height, bool renderTarget)
    : name_(std::move(name)), width_(std::max(width, 1)), height_(std::max(height, 1)),
      renderTarget_(renderTarget), version_(NextVersion()) {
    if (!renderTarget_)
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // At width 4, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    for (int channel = 0; channel < 4; ++channel)
        pixels_[at + static_cast<std::size_t>(channel)] = ToByte(color[channel]);
}

Color Texture::GetPixel(int x, int y) const {
    if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Color(pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]) / 255.0f;
}

void Texture::Apply() {
    version_ = NextVersion();
}

void Texture::Fill(const Color& color) {
    if (renderTarget_) return;
    const std::uint8_t bytes[4] = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
    for (std::size_t at = 0; at < pixels_.size(); ++at)
        pixels_[at] = bytes[at % 4];
}

} // namespace engine
