#pragma once
// Saves what the bound framebuffer holds to a PNG file (rows flipped: GL reads bottom-up).

#include <string>

namespace sdl {

// False with a message naming the file when it cannot be written.
bool SaveFramebufferPng(const std::string& file, int width, int height, std::string& error);

} // namespace sdl
