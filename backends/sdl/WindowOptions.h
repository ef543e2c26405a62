#pragma once
// How the window opens. The program fills it from its command line; the window reads nothing
// of the program's own options.

namespace sdl {

struct WindowOptions {
    int width = 1280; // the first size in pixels; the window is resizable
    int height = 720;
    bool vsync = true; // false: frames as fast as they come, still capped so the loop yields
    // The 3D view's pixels per window pixel (0.25 to 1), scaled up to the window while the UI is
    // drawn sharp at full size; 0 chooses it from the window's size (see GlRenderer.h).
    float renderScale = 0;
    // Static walls, floors and ceilings drawn one by one and lit per pixel, not merged into one mesh
    // a grid square and lit per vertex (see GlRenderer.h): slower, for comparing the two.
    bool perPixelWalls = false;
};

} // namespace sdl
