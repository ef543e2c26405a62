/*
 * Fills a type table with the save system's value records and the components' records, each under
 * a tag that has to stay as it is for existing saves to be read. Add puts a comma and the module
 * name after the text given here, so the tag in a save is longer than the string in the line.
 */
#include "game/save/SaveRecordTable.h"

#include "game/condition/HealthSystem.h"
#include "game/condition/SecretTrigger.h"
#include "game/condition/XPSystem.h"
#include "game/condition/XPTrigger.h"
#include "game/flow/Uptime.h"
#include "game/hero/GridCrawlerController.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveValues.h"

namespace game {

void RegisterSaveRecordTypes(SaveRecordTypes& types) {
    RegisterSaveValueRecords(types);

    // The components' records, "Class+Record".
    types.Add<GridCrawlerController::HeroData>("GridCrawlerController+HeroData");
    types.Add<Uptime::UptimeData>("Uptime+UptimeData");
    types.Add<HealthSystem::HeroData>("HealthSystem+HeroData");
    types.Add<XPSystem::HeroData>("XPSystem+HeroData");
    types.Add<XPTrigger::TriggerData>("XPTrigger+TriggerData");
    types.Add<SecretTrigger::TriggerData>("SecretTrigger+TriggerData");
}

} // namespace game
