/*
 * Enters the console's command components in the type registry, each under its own class name as a
 * string.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/console/CustomCommands.h"
#include "game/console/MyCommands.h"

namespace game {

void RegisterConsoleTypes(engine::TypeRegistry& registry) {
    registry.Add<MyCommands>("MyCommands");
    registry.Add<CustomCommands>("CustomCommands");
}

} // namespace game
