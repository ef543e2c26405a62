#pragma once
// Saves what the bound framebuffer holds to a PNG file (rows flipped: GL reads bottom-up), or
// hands it to the game as a small picture.

#include "engine/services/Device.h"

#include <cstdint>
#include <string>

namespace sdl {

// False with a message naming the file when it cannot be written.
bool SaveFramebufferPng(const std::string& file, int width, int height, std::string& error);

// RGBA pixels (rows bottom-up) scaled down to `toWidth` x `toHeight` RGB, each pixel the mean of
// the block it covers, so a small picture keeps what the view shows instead of every n-th pixel.
engine::FramePicture ScaleToPicture(const std::uint8_t* rgba, int width, int height, int toWidth, int toHeight);
// The bound framebuffer (`width` x `height`) as such a picture.
engine::FramePicture ReadFramebufferPicture(int width, int height, int toWidth, int toHeight);

} // namespace sdl
