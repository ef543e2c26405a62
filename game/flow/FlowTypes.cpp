#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameManager.h"
#include "game/flow/HeroDies.h"
#include "game/flow/HideUI.h"
#include "game/flow/Uptime.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterFlowTypes(engine::TypeRegistry& registry) {
    registry.Add<GameManager>("GameManager");
    registry.Add<EasyFader>("EasyFader");
    registry.Add<HideUI>("HideUI");
    registry.Add<HeroDies>("HeroDies");
    registry.Add<Uptime>("Uptime");
    SaveRecordTypes::Global().AddComponentRecord<Uptime>("Uptime+UptimeData");
    engine::UiActions::Register<GameManager>("NewGame", &GameManager::NewGame);
    engine::UiActions::Register<GameManager>("ContinueGame", &GameManager::ContinueGame);
    engine::UiActions::Register<GameManager>("MainMenu", &GameManager::MainMenu);
}

} // namespace game
