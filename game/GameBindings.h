#pragma once
// The game's actions for the player's key bindings (engine/input/KeyBindings.h), each with the
// key name the game reads for it and its default keys on the keyboard and a gamepad. A new
// action is one more row here, under the key name its code reads.

#include "engine/input/KeyBindings.h"

namespace game {

engine::KeyBindings GameBindings();

} // namespace game
