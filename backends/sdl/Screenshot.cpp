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

} // namespace sdl
