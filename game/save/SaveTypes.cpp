#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveRecordTable.h"
#include "game/save/SaveableEntity.h"

namespace game {

void RegisterSaveTypes(engine::TypeRegistry& registry) {
    registry.Add<SaveableEntity>("SaveableEntity");
    registry.Add<SaveLoadSystem>("SaveLoadSystem");
    RegisterSaveRecordTypes(SaveRecordTypes::Global());
}

} // namespace game
