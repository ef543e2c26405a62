#include "game/condition/XPTrigger.h"

#include "game/condition/OneShotVolume.h"
#include "game/condition/XPSystem.h"

namespace game {

void XPTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
    SwitchOffVolume(*this);
}

void XPTrigger::LoadState(const SaveRecord& state) {
    const TriggerData* record = state.As<TriggerData>();
    if (!record) return;
    triggered = record->triggered;
    if (triggered) SwitchOffVolume(*this);
}

} // namespace game
