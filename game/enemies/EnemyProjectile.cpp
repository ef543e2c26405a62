/*
 * Carries an enemy's shot from its launch to one of two ends. Start gives the body its velocity
 * and notes the time, after which nothing here steers it. Either Update removes it when its time
 * runs out, with no sound or effect, or OnTriggerEnter lands it, hurting the hero if he is what it
 * met.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/condition/HealthSystem.h"
#include "game/enemies/Shots.h"
#include "game/flow/GameDifficulty.h"
#include "game/messages/HeroText.h"

namespace game {

namespace {

constexpr float kShotCameFrom = 2; // units back along a shot's flight: where the blow is shown from

void PlaySound(const std::string& name) {
    if (!name.empty() && AudioManager::Instance) AudioManager::Instance->PlaySound2D(name);
}

} // namespace

void EnemyProjectile::DeclareFields(engine::FieldTable<EnemyProjectile>& table) {
    table.Field("Speed", &EnemyProjectile::Speed)
        .Field("projectileImpact", &EnemyProjectile::projectileImpact)
        .Field("TimeToLive", &EnemyProjectile::TimeToLive)
        .Field("projectileDamage", &EnemyProjectile::projectileDamage)
        .Field("projectileSound", &EnemyProjectile::projectileSound)
        .Field("impactSound", &EnemyProjectile::impactSound)
        .Field("poisonAttack", &EnemyProjectile::poisonAttack);
}

void EnemyProjectile::Start() {
    PlaySound(projectileSound);
    rb = LaunchShot(*this, Speed);
    spawnTime = static_cast<float>(Time().time);
}

void EnemyProjectile::Update() {
    // A shot launched at 12 seconds with 10 to live goes at 22, so one that meets nothing does not
    // fly on for good.
    if (Time().time >= spawnTime + TimeToLive) world().Destroy(&gameObject());
}

void EnemyProjectile::OnTriggerEnter(engine::Collider& other) {
    if (spent_) return;
    const engine::GameObject& thing = other.gameObject();
    const bool hero = thing.CompareTag("Hero");
    // Leaving before spent_ is set lets the shot pass through and still strike something later.
    if (!hero && !thing.CompareTag("Obsticle") && !thing.CompareTag("Wall")) return;
    spent_ = true;

    PlaySound(impactSound);
    // A shot at (0, 0, 10) flying along +z reports its blow from (0, 0, 8), on the side it came
    // from.
    if (hero && HealthSystem::Instance) {
        // It came from behind its own flight.
        HealthSystem::Instance->TakeDamageFrom(ScaledEnemyDamage(static_cast<float>(projectileDamage)),
                                               transform().Position() - transform().Forward() * kShotCameFrom);
        // The roll gives 0 or 1, so about half the poisoning hits take effect.
        if (poisonAttack && Dice().Range(0, 2) == 0) {
            if (HeroText::Instance) HeroText::Instance->hero("You are poisoned!", 0.5f);
            HealthSystem::Instance->GetPoisoned();
        }
    }
    LandShot(*this, projectileImpact, kImpactLife);
}

} // namespace game
