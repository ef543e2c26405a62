#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/combat/HeroProjectile.h"

namespace game {

void RegisterCombatTypes(engine::TypeRegistry& registry) {
    registry.Add<HeroProjectile>("HeroProjectile");
}

} // namespace game
