/*
 * Registers the save components with the engine's registry and the value records with the global
 * record table; registering those records again under the same tags is accepted.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecordTypes.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveableEntity.h"

namespace game {

void RegisterSaveTypes(engine::TypeRegistry& registry) {
    registry.Add<SaveableEntity>("SaveableEntity");
    registry.Add<SaveLoadSystem>("SaveLoadSystem");
    RegisterSaveValueRecords(SaveRecordTypes::Global());
}

} // namespace game
