/*
 * Registers the hero's shot and both hand slots by name. The action name "Attack" is registered
 * once for each slot type, with that type's own method.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/combat/HeroMagicSlot.h"
#include "game/combat/HeroProjectile.h"
#include "game/combat/HeroWeaponSlot.h"

namespace game {

void RegisterCombatTypes(engine::TypeRegistry& registry) {
    registry.Add<HeroProjectile>("HeroProjectile");
    registry.Add<HeroWeaponSlot>("HeroWeaponSlot");
    registry.Add<HeroMagicSlot>("HeroMagicSlot");
    engine::UiActions::Register<HeroWeaponSlot>("Attack", &HeroWeaponSlot::Attack);
    engine::UiActions::Register<HeroMagicSlot>("Attack", &HeroMagicSlot::Attack);
}

} // namespace game
