/*
 * Gives three volumes the same one-shot course: leave if spent, mark as spent, do the one effect,
 * switch the collider off. Their save bindings share one template, which needs only a triggered
 * flag in both the trigger and its record.
 */
#include "game/story/StoryTriggers.h"

#include "game/audio/AudioManager.h"
#include "game/condition/OneShotVolume.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"

namespace game {

namespace {
void PlaySound(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

// The binding every one of these volumes shares: the spent flag, and the collider off once spent.
template <class Trigger, class Record> void BindSpentFlag(SaveBinding<Trigger, Record>& bind) {
    bind.Field("triggered", &Record::triggered, &Trigger::triggered).AfterLoad([](Trigger& trigger) {
        // Only the collider is dealt with; the sound, text or object of the first entry is not
        // repeated.
        if (trigger.triggered) SwitchOffVolume(trigger);
    });
}
} // namespace

void WizardEndTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    // Set before the object is switched on, so an entry caused by that already finds the volume
    // spent.
    triggered = true;
    if (Wizzard) Wizzard->SetActive(true);
    SwitchOffVolume(*this);
}

void WizardEndTrigger::BindSaveFields(SaveBinding<WizardEndTrigger, TriggerData>& bind) {
    BindSpentFlag(bind);
}

void TextTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (HeroText::Instance) HeroText::Instance->hero(heroText, 0.5f);
    PlaySound("Secret");
    SwitchOffVolume(*this);
}

void TextTrigger::BindSaveFields(SaveBinding<TextTrigger, TriggerData>& bind) {
    BindSpentFlag(bind);
}

void CatTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    PlaySound("Meow");
    SwitchOffVolume(*this);
}

void CatTrigger::BindSaveFields(SaveBinding<CatTrigger, TriggerData>& bind) {
    BindSpentFlag(bind);
}

} // namespace game
