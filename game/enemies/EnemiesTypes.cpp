#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/enemies/EnemyAI.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& registry) {
    registry.Add<EnemyAI>("EnemyAI");

    SaveRecordTypes::Global().AddComponentRecord<EnemyAI>("EnemyAI+EnemyData");
}

} // namespace game
