#pragma once
// The world's developer console: one command table that the game fills with its commands and
// that both the in-game console window and the runner's `console` command type into. The engine's
// own debugging commands are in it from the start (COLLIDERS: the outlines of every collider).

#include "engine/core/WorldSystem.h"
#include "engine/services/Console.h"

namespace engine {

class World;

class DeveloperConsole final : public WorldSystem {
public:
    explicit DeveloperConsole(World& world);
    ConsoleCommands& Commands() { return commands_; }

private:
    ConsoleCommands commands_;
};

} // namespace engine
