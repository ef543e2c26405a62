#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/HeroText.h"
#include "game/condition/InventoryStats.h"
#include "game/condition/PopupText.h"
#include "game/condition/SecretTrigger.h"
#include "game/condition/XPSystem.h"
#include "game/condition/XPTrigger.h"

namespace game {

void RegisterConditionTypes(engine::TypeRegistry& registry) {
    registry.Add<HeroText>("HeroText");
    registry.Add<HealthSystem>("HealthSystem");
    registry.Add<XPSystem>("XPSystem");
    registry.Add<PopupText>("PopupText");
    registry.Add<XPTrigger>("XPTrigger");
    registry.Add<SecretTrigger>("SecretTrigger");
    registry.Add<InventoryStats>("InventoryStats");
}

} // namespace game
