/*
 * Runs a click in three steps: message, exchange through the HealthSystem instance, sound. Message
 * and sound do not depend on a HealthSystem being there. OnClick ends in OnCollectStay because
 * OnCollect would destroy the object.
 */
#include "game/world/Consumable.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/messages/HeroText.h"

namespace game {

void Consumable::OnClick() {
    HealthSystem* health = HealthSystem::Instance.Get();
    const bool red = Type == LootType::Red;
    if (HeroText::Instance) HeroText::Instance->hero(red ? "Ah.. Refreshing!" : "Ah.. Magical!", 0.5f);
    if (health && red) {
        // With Mana 5 and Health 10, red costs 5 mana and heals 10; blue costs 10 health and
        // restores 5 mana.
        health->UseMana(Mana);
        health->HealDamage(Health);
    } else if (health) {
        health->TakeDamage(Health);
        health->RestoreMana(Mana);
    }
    OnCollectStay("Gulp");
}

void Consumable::OnCollect(const std::string& sound) {
    OnCollectStay(sound);
    world().Destroy(&gameObject());
}

void Consumable::OnCollectStay(const std::string& sound) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
}

} // namespace game
