/*
 * Runs one shot of the hero from launch to impact. Start takes the mana, plays the sound and
 * launches it; Update ends it when its time is up. The first touch of something with a spending
 * tag deals the effect and lands the shot, and spent_ keeps later touches from counting.
 */
#include "game/combat/HeroProjectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/combat/DamageSpread.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/Shots.h"
#include "game/world/Web.h"

#include <array>
#include <string_view>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kSpendingTags{"Enemy", "Obsticle", "Web", "Wall"};

void PlaySound(const std::string& name) {
    if (!name.empty() && AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

} // namespace

void HeroProjectile::DeclareFields(engine::FieldTable<HeroProjectile>& table) {
    table.Field("Speed", &HeroProjectile::Speed)
        .Field("projectileImpact", &HeroProjectile::projectileImpact)
        .Field("TimeToLive", &HeroProjectile::TimeToLive)
        .Field("projectileDamage", &HeroProjectile::projectileDamage)
        .Field("manaCost", &HeroProjectile::manaCost)
        .Field("projectileSound", &HeroProjectile::projectileSound)
        .Field("impactSound", &HeroProjectile::impactSound)
        .Field("impactAnimTime", &HeroProjectile::impactAnimTime)
        .Field("fire", &HeroProjectile::fire)
        .Field("poison", &HeroProjectile::poison)
        .Field("air", &HeroProjectile::air);
}

void HeroProjectile::Start() {
    // Paid from the shot's own manaCost, once for each shot made.
    if (HealthSystem::Instance) HealthSystem::Instance->UseMana(manaCost);
    PlaySound(projectileSound);
    rb = LaunchShot(*this, Speed);
    spawnTime = static_cast<float>(Time().time);
}

void HeroProjectile::Update() {
    if (Time().time >= spawnTime + TimeToLive) world().Destroy(&gameObject());
}

void HeroProjectile::OnTriggerEnter(engine::Collider& other) {
    // A shot can touch several colliders before it is gone; only the first that spends it may deal
    // damage.
    if (spent_) return;
    engine::GameObject& thing = other.gameObject();
    bool spends = false;
    for (std::string_view tag : kSpendingTags)
        spends = spends || thing.CompareTag(tag);
    // Other things are passed through, and the shot stays able to hit.
    if (!spends) return;
    spent_ = true;

    PlaySound(impactSound);
    if (thing.CompareTag("Enemy")) {
        // The touched collider may sit on a child of the enemy, so the search goes up through the
        // parents. A projectileDamage of 30 deals 27 to 32.
        if (EnemyAI* enemy = thing.GetComponentInParent<EnemyAI>())
            enemy->TakeElementalHit(SpreadDamage(Dice(), projectileDamage), fire, poison, air);
    } else if (thing.CompareTag("Web")) {
        CutWeb(thing);
    }
    // Reached for all four tags, so a wall or an obstacle ends the shot with no further effect.
    LandShot(*this, projectileImpact, impactAnimTime);
}

} // namespace game
