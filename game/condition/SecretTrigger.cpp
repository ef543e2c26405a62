/*
 * Lets a hidden spot pay out once, spread over time. TriggerEnter starts FoundSecret, which marks
 * the secret spent, announces it, waits, then grants the reward and counts it.
 */
#include "game/condition/SecretTrigger.h"

#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/messages/HeroText.h"
#include "game/condition/OneShotVolume.h"
#include "game/condition/XPSystem.h"
#include "game/save/SaveBinding.h"

namespace game {

void SecretTrigger::TriggerEnter(engine::Collider&) {
    if (!triggered) StartSequence(FoundSecret());
}

engine::Sequence SecretTrigger::FoundSecret() {
    // Set before the first wait, so walking in again during the two-second delay fails the check
    // in TriggerEnter.
    triggered = true;
    if (HeroText::Instance) HeroText::Instance->hero(heroText, 0.5f);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Secret");
    co_await engine::WaitSeconds(kRewardDelay);
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
    SwitchOffVolume(*this);
    if (HealthSystem::Instance) HealthSystem::Instance->UpdateSecrets(1);
}

void SecretTrigger::BindSaveFields(SaveBinding<SecretTrigger, TriggerData>& bind) {
    bind.Field("triggered", &TriggerData::triggered, &SecretTrigger::triggered)
        .AfterLoad([](SecretTrigger& secret) {
            // A secret loaded as spent gets its volume switched off without running the sequence,
            // so it pays nothing again.
            if (secret.triggered) SwitchOffVolume(secret);
        });
}

} // namespace game
