#pragma once
// How the window opens. The program fills it from its command line; the window reads nothing
// of the program's own options.

namespace sdl {

struct WindowOptions {
    int width = 1280; // the first size in pixels; the window is resizable
    int height = 720;
    bool vsync = true; // false: frames as fast as they come, still capped so the loop yields
};

} // namespace sdl
