/*
 * Launches a projectile and ends it at its first contact that counts or when its time runs out.
 * Start notes the time and sets the velocity once, Update only watches the clock, and the contact
 * handler deals the damage.
 */
#include "game/traps/TrapProjectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyAI.h"
#include "game/traps/TrapHurt.h"

namespace game {

namespace {
constexpr double kImpactSeconds = 0.3;
}

void TrapProjectile::Start() {
    rb = GetComponent<engine::Rigidbody>();
    spawnTime = Time().time;
    if (!projectileSound.empty()) PlayTrapSound(projectileSound);
    if (rb) rb->velocity = transform().Forward() * Speed;
}

void TrapProjectile::Update() {
    if (Time().time >= spawnTime + TimeToLive) world().Destroy(&gameObject());
}

void TrapProjectile::OnTriggerEnter(engine::Collider& other) {
    if (burst_) return;
    const engine::GameObject& hit = other.gameObject();
    const bool hero = hit.CompareTag("Hero");
    const bool enemy = hit.CompareTag("Enemy");
    if (!hero && !enemy && !hit.CompareTag("Obsticle") && !hit.CompareTag("Wall")) return;
    // Set only after the tag test, so a contact with anything else leaves the projectile flying
    // and still able to hit.
    burst_ = true;
    if (!impactSound.empty()) PlayTrapSound(impactSound);
    if (hero) HurtHero(projectileDamage);
    if (enemy)
        if (EnemyAI* struck = hit.GetComponent<EnemyAI>())
            HurtEnemy(*struck, projectileDamage, /*fireHit=*/true);
    // The impact is an object of its own, so it can stay 0.3 s after the projectile is gone.
    if (!projectileImpact.empty())
        if (engine::GameObject* impact =
                world().Instantiate(projectileImpact, transform().Position(), transform().Rotation()))
            world().Destroy(impact, kImpactSeconds);
    world().Destroy(&gameObject());
}

} // namespace game
