/*
 * Pays HeroXP through XPSystem on the first entry and spends the volume at once, with no delay.
 */
#include "game/condition/XPTrigger.h"

#include "game/condition/OneShotVolume.h"
#include "game/condition/XPSystem.h"
#include "game/save/SaveBinding.h"

namespace game {

void XPTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
    SwitchOffVolume(*this);
}

void XPTrigger::BindSaveFields(SaveBinding<XPTrigger, TriggerData>& bind) {
    bind.Field("triggered", &TriggerData::triggered, &XPTrigger::triggered).AfterLoad([](XPTrigger& trigger) {
        // The saved flag alone is not enough: the volume is switched off again after each load
        // that finds it set.
        if (trigger.triggered) SwitchOffVolume(trigger);
    });
}

} // namespace game
