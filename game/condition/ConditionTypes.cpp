/*
 * Makes the condition components known by name to the type registry, then adds save records for
 * the four whose state is kept. The records go into the global SaveRecordTypes table, not into the
 * registry passed in.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/condition/BlowEdges.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/InventoryStats.h"
#include "game/condition/PopupText.h"
#include "game/condition/SecretTrigger.h"
#include "game/condition/XPSystem.h"
#include "game/condition/XPTrigger.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterConditionTypes(engine::TypeRegistry& registry) {
    registry.Add<HealthSystem>("HealthSystem");
    registry.Add<XPSystem>("XPSystem");
    registry.Add<PopupText>("PopupText");
    registry.Add<XPTrigger>("XPTrigger");
    registry.Add<SecretTrigger>("SecretTrigger");
    registry.Add<InventoryStats>("InventoryStats");
    registry.Add<BlowEdges>("BlowEdges");

    SaveRecordTypes& records = SaveRecordTypes::Global();
    // Two records end in HeroData and two in TriggerData, so the component name in front is what
    // keeps them apart.
    records.AddComponentRecord<HealthSystem>("HealthSystem+HeroData");
    records.AddComponentRecord<XPSystem>("XPSystem+HeroData");
    records.AddComponentRecord<XPTrigger>("XPTrigger+TriggerData");
    records.AddComponentRecord<SecretTrigger>("SecretTrigger+TriggerData");
}

} // namespace game
