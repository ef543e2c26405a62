#pragma once
// One registration function per game folder: each tells the data loader that folder's component
// types and the operations its UI controls may call. GameTypes.cpp calls them all.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& registry);
void RegisterAudioTypes(engine::TypeRegistry& registry);
void RegisterHeroTypes(engine::TypeRegistry& registry);
void RegisterConditionTypes(engine::TypeRegistry& registry);
void RegisterInventoryTypes(engine::TypeRegistry& registry);
void RegisterAmbientTypes(engine::TypeRegistry& registry);
void RegisterConsoleTypes(engine::TypeRegistry& registry);
void RegisterSaveTypes(engine::TypeRegistry& registry);
void RegisterDevToolsTypes(engine::TypeRegistry& registry);
void RegisterMessagesTypes(engine::TypeRegistry& registry);
void RegisterLevelTypes(engine::TypeRegistry& registry);
void RegisterAutomapTypes(engine::TypeRegistry& registry);
void RegisterWorldTypes(engine::TypeRegistry& registry);
void RegisterEnemiesTypes(engine::TypeRegistry& registry);
void RegisterSpellsTypes(engine::TypeRegistry& registry);
void RegisterStoryTypes(engine::TypeRegistry& registry);
void RegisterCombatTypes(engine::TypeRegistry& registry);
void RegisterDoorsTypes(engine::TypeRegistry& registry);
void RegisterTrapsTypes(engine::TypeRegistry& registry);
void RegisterSlotsTypes(engine::TypeRegistry& registry);

} // namespace game
