/*
 * Passes one registry through the registration function of each game folder in turn, so the
 * component types of a new folder reach the loader by this path only after its function is
 * declared in Registration.h and called in this list.
 */
#include "game/GameTypes.h"

#include "game/Registration.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterFlowTypes(registry);
    RegisterAudioTypes(registry);
    RegisterHeroTypes(registry);
    RegisterConditionTypes(registry);
    RegisterInventoryTypes(registry);
    RegisterAmbientTypes(registry);
    RegisterConsoleTypes(registry);
    RegisterSaveTypes(registry);
    RegisterDevToolsTypes(registry);
    RegisterMessagesTypes(registry);
    RegisterLevelTypes(registry);
    RegisterAutomapTypes(registry);
    RegisterWorldTypes(registry);
    RegisterEnemiesTypes(registry);
    RegisterSpellsTypes(registry);
    RegisterStoryTypes(registry);
    RegisterCombatTypes(registry);
    RegisterDoorsTypes(registry);
    RegisterTrapsTypes(registry);
    RegisterSlotsTypes(registry);
}

} // namespace game
