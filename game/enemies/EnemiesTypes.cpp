/*
 * Makes the enemy components known to the type registry by name, and adds the save record of
 * EnemyAI, the one type here that gets a record in this function.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/Swarm.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterEnemiesTypes(engine::TypeRegistry& registry) {
    registry.Add<EnemyAI>("EnemyAI");
    registry.Add<EnemyProjectile>("EnemyProjectile");
    registry.Add<EnemyHealthBar>("EnemyHealthBar");
    registry.Add<Swarm>("Swarm");

    SaveRecordTypes::Global().AddComponentRecord<EnemyAI>("EnemyAI+EnemyData");
}

} // namespace game
