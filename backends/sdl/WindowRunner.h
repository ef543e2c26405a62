#pragma once
// The game in a window: SDL2 with an OpenGL ES 3 context (desktop GL 3.3 when ES is refused),
// input (keys, mouse, touch, gamepads) pumped into the engine's Input, the world stepped by real time and
// drawn by a GlRenderer in its render phase, sound through SDL2_mixer, and the developer console on the
// back-quote key. With a script, its frames run through this same loop (drawn, paced, photographable); the
// window adds the script commands `screenshot FILE` and `fps SECONDS`. Returns the process's exit code: 0 on
// a closed window or a script that ran clean, 1 when script lines failed, 3 when no window or GL context
// could be made (no display).

#include "backends/sdl/WindowOptions.h"

#include <iosfwd>

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

namespace sdl {

inline constexpr int kNoDisplayExitCode = 3;

int RunWindow(engine::World& world, const WindowOptions& options, engine::ScriptRunner* runner,
              std::istream* script);

} // namespace sdl
