/*
 * Registers LevelCells under the name "LevelCells" in the given type registry.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/level/LevelCells.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    registry.Add<LevelCells>("LevelCells");
}

} // namespace game
