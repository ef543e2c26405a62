#pragma once
// SDL key codes to the engine's key names (engine/input/KeyNames.h): layout keys as they are
// labelled ("a" is wherever the layout puts A), keypad keys in brackets ("[5]").

#include <SDL_keycode.h>

#include <string>
#include <string_view>

namespace sdl {

// The engine's name for the key, or empty for a key the engine does not know.
std::string_view KeyName(SDL_Keycode key);
// Where the window's key table and the engine's key names differ: names here the engine does not
// know, and the engine's keyboard names no key here gives (a game binding to one could never fire). Empty
// when the two agree.
std::string UnknownKeyNames();

} // namespace sdl
