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
    RegisterMiscTypes(registry);
    RegisterLevelTypes(registry);
}

} // namespace game
