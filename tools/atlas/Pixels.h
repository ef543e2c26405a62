#pragma once
// The atlas's pixel arithmetic: where a layer may be cut from a sheet, and how layers stack. Header-only
// so the tests can check it without linking the tool. Pixels are RGBA bytes with straight (not
// premultiplied) alpha, which is how the renderer blends the atlas.
#include <cmath>
#include <cstdint>

namespace atlas {

// Whether the W x H rectangle at (x, y) lies inside a sheet of the given size. No sum is formed, so
// absurd numbers in the tile list cannot overflow into a rectangle that seems to fit.
inline constexpr bool RectangleInside(int x, int y, int width, int height, int sheetWidth, int sheetHeight) {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= sheetWidth && height <= sheetHeight &&
           x <= sheetWidth - width && y <= sheetHeight - height;
}

// Lays the pixel `from` over the pixel `onto`, in place ("over" for straight alpha). A half-transparent
// white over nothing stays white at half cover; blending the colour by alpha alone would darken it.
inline void BlendOver(const std::uint8_t* from, std::uint8_t* onto) {
    const double cover = from[3] / 255.0;
    const double below = onto[3] / 255.0 * (1.0 - cover);
    const double alpha = cover + below;
    for (int c = 0; c < 3; ++c) {
        const double colour = alpha > 0.0 ? (from[c] * cover + onto[c] * below) / alpha : 0.0;
        onto[c] = static_cast<std::uint8_t>(std::lround(colour));
    }
    onto[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0));
}

} // namespace atlas
