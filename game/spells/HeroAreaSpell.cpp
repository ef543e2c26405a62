/*
 * Runs one cast area spell from its start to its removal. Start checks for room and then starts
 * SpellSequence, which takes the mana and marks the spell as started; Update ends it once
 * TimeToLive has passed. Meanwhile the trigger methods set Active and start tick loops, which run
 * until they find the flag cleared.
 */
#include "game/spells/HeroAreaSpell.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/messages/HeroText.h"

namespace game {

void HeroAreaSpell::DeclareFields(engine::FieldTable<HeroAreaSpell>& table) {
    table.Field("spellAnimator", &HeroAreaSpell::spellAnimator)
        .Field("TimeToLive", &HeroAreaSpell::TimeToLive)
        .Field("areaSpellDamage", &HeroAreaSpell::areaSpellDamage)
        .Field("manaCost", &HeroAreaSpell::manaCost)
        .Field("Interval", &HeroAreaSpell::Interval)
        .Field("Delay", &HeroAreaSpell::Delay)
        .Field("endSpellSound", &HeroAreaSpell::endSpellSound)
        .Field("SlowSpell", &HeroAreaSpell::SlowSpell)
        .Field("fire", &HeroAreaSpell::fire)
        .Field("poison", &HeroAreaSpell::poison)
        .Field("air", &HeroAreaSpell::air)
        .Field("castDistance", &HeroAreaSpell::castDistance);
}

// The ray leaves from the hero but follows the spell's own forward direction. Start is what sets
// hero, so a call before it, as HeroCastSpell may make, finds him by tag. A hit with another tag
// does not refuse the spell.
bool HeroAreaSpell::HasRoom() const {
    const engine::GameObject* caster = hero ? hero.Get() : world().FindWithTag("Hero");
    if (!caster) return true;
    engine::RaycastHit hit;
    return !(world().System<engine::Physics>().Raycast(caster->transform().Position(), transform().Forward(),
                                                       castDistance, hit, engine::kDefaultRaycastLayers) &&
             (hit.Tag() == "Obsticle" || hit.Tag() == "Wall"));
}

void HeroAreaSpell::Start() {
    hero = world().FindWithTag("Hero");
    if (!HasRoom()) {
        if (HeroText::Instance) HeroText::Instance->hero("Need more space for this spell!", 0.5f);
        world().Destroy(&gameObject());
        return;
    }
    StartSequence(SpellSequence());
}

engine::Sequence HeroAreaSpell::SpellSequence() {
    if (spellAnimator) spellAnimator->SetTrigger("SpellStart");
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (HealthSystem::Instance) HealthSystem::Instance->UseMana(manaCost);
    // Set before started_, so Update never measures from the default 0. Started at 12 with a
    // TimeToLive of 5, the spell ends from 17 on and is destroyed Delay seconds later.
    spawnTime = Time().Now();
    started_ = true;
    co_await engine::WaitSeconds(TimeToLive);
    if (SlowSpell && x) x->Freeze = false;
    if (!endSpellSound.empty() && AudioManager::Instance) AudioManager::Instance->PlaySound2D(endSpellSound);
}

void HeroAreaSpell::Update() {
    // ending_ lets the end trigger and the delayed destruction happen once, though the time test
    // stays true on later frames.
    if (!started_ || ending_ || Time().Now() < spawnTime + TimeToLive) return;
    ending_ = true;
    if (spellAnimator) spellAnimator->SetTrigger("SpellEnd");
    world().Destroy(&gameObject(), Delay);
}

void HeroAreaSpell::TriggerEnter(engine::Collider&) {
    Active = true;
    StartSequence(HeroTicks(areaSpellDamage));
}

void HeroAreaSpell::TriggerExit(engine::Collider&) {
    Active = false;
}

void HeroAreaSpell::TriggerEnemyEnter(engine::Collider& other) {
    Active = true;
    EnemyAI* enemy = other.gameObject().GetComponentInParent<EnemyAI>();
    // A slow spell starts no ticks and so does no damage; x keeps the enemy for SpellSequence to
    // release.
    if (SlowSpell) {
        if (enemy) enemy->Freeze = true;
        x = enemy;
        return;
    }
    StartSequence(EnemyTicks(enemy));
}

void HeroAreaSpell::TriggerEnemyExit(engine::Collider&) {
    Active = false;
}

// The first hit falls at once and Active is read again only after each wait. With an Interval of
// 0.5, a hero who leaves after 0.7 seconds is hit at 0 and 0.5, and the loop ends at 1.
engine::Sequence HeroAreaSpell::HeroTicks(int damage) {
    while (Active) {
        if (HealthSystem::Instance) HealthSystem::Instance->TakeDamage(static_cast<float>(damage));
        co_await engine::WaitSeconds(Interval);
    }
}

engine::Sequence HeroAreaSpell::EnemyTicks(engine::Ref<EnemyAI> enemy) {
    while (Active) {
        // Tested at every tick, as the enemy may be gone after a wait.
        if (enemy) enemy->TakeElementalHit(areaSpellDamage, fire, poison, air);
        co_await engine::WaitSeconds(Interval);
    }
}

} // namespace game
