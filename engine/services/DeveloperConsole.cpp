/*
 * Gives a new console its COLLIDERS command, which flips a flag in the world's DebugLines and
 * replies with the new state.
 */
#include "engine/services/DeveloperConsole.h"

#include "engine/core/World.h"
#include "engine/render/DebugLines.h"

namespace engine {

DeveloperConsole::DeveloperConsole(World& world) {
    commands_.Register("COLLIDERS", "Show or hide the outlines of colliders (triggers green, solid orange)",
                       "COLLIDERS", [&world](const std::vector<std::string>&) -> std::string {
                           // Looked up at each run, so constructing the console does not ask for
                           // DebugLines.
                           DebugLines& lines = world.System<DebugLines>();
                           lines.showColliders = !lines.showColliders;
                           return lines.showColliders ? "Collider outlines on" : "Collider outlines off";
                       });
}

} // namespace engine
