/*
 * Reads back the framebuffer bound at the call and turns it into a PNG file or a small RGB
 * picture. Both readers fetch tightly packed RGBA rows, bottom row first; SaveFramebufferPng turns
 * them over for the file, while ReadFramebufferPicture passes them to ScaleToPicture, which keeps
 * the row order it is given.
 */
#include "backends/sdl/Screenshot.h"

#include "backends/sdl/Gl.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace sdl {

bool SaveFramebufferPng(const std::string& file, int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the window has no pixels to save";
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Swaps rows from both ends inwards: with height 5, rows 0 and 4 and rows 1 and 3 trade places
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y,
                         pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (y + 1),
                         pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (height - 1 - y));
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255; // the screen is opaque
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), static_cast<int>(rowBytes))) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

engine::FramePicture ScaleToPicture(const std::uint8_t* rgba, int width, int height, int toWidth,
                                    int toHeight) {
    engine::FramePicture picture;
    // A size below 1 returns the empty picture, which also keeps the divisions below from dividing
    // by zero.
    if (width < 1 || height < 1 || toWidth < 1 || toHeight < 1) return picture;
    // Pictures are never enlarged: asking for 400 of a 300 wide image gives 300, so callers must
    // read the returned size.
    toWidth = std::min(toWidth, width);
    toHeight = std::min(toHeight, height);
    picture.width = toWidth;
    picture.height = toHeight;
    picture.rgb.resize(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) * 3);
    for (int y = 0; y < toHeight; ++y) {
        const int y0 = y * height / toHeight;
        const int y1 = std::max(y0 + 1, (y + 1) * height / toHeight);
        for (int x = 0; x < toWidth; ++x) {
            // Neighbouring blocks share their bounds, so no source pixel is skipped or counted
            // twice: 10 columns into 4 give 0-1, 2-4, 5-6 and 7-9.
            const int x0 = x * width / toWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * width / toWidth);
            unsigned long sums[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* pixel =
                        rgba + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(sx)) * 4;
                    for (int c = 0; c < 3; ++c)
                        sums[c] += pixel[c];
                }
            const auto count = static_cast<unsigned long>((y1 - y0) * (x1 - x0));
            std::uint8_t* out =
                &picture.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(toWidth) +
                              static_cast<std::size_t>(x)) * 3];
            // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives
            // 12 / 4 = 3, not 2.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
        }
    }
    return picture;
}

engine::FramePicture ReadFramebufferPicture(int width, int height, int toWidth, int toHeight) {
    if (width < 1 || height < 1) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return ScaleToPicture(pixels.data(), width, height, toWidth, toHeight);
}

} // namespace sdl
