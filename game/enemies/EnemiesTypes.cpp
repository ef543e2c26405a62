#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/enemies/EnemyAI.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& registry) {
    registry.Add<EnemyAI>("EnemyAI");
}

} // namespace game
