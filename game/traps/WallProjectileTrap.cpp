/*
 * Fires a burst of fixed length from a sequence that either entry handler can start.
 * ProjectileActive is the guard they share: the handlers start nothing while it is set, and the
 * sequence clears it only after the wait that follows the last shot.
 */
#include "game/traps/WallProjectileTrap.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyAI.h"

namespace game {

void ShootTrapProjectile(engine::World& world, const std::string& projectilePrefab,
                         const engine::Ref<engine::GameObject>& projectilePoint) {
    if (!projectilePoint || projectilePrefab.empty()) return;
    world.Instantiate(projectilePrefab, projectilePoint->transform().Position(),
                      projectilePoint->transform().Rotation());
}

void WallProjectileTrap::TriggerEnter(engine::Collider&) {
    if (!ProjectileActive) StartSequence(Projectile());
}

void WallProjectileTrap::TriggerEnemyEnter(engine::Collider& other) {
    const EnemyAI* enemy = other.gameObject().GetComponent<EnemyAI>();
    if (enemy && enemy->IQ && !ProjectileActive) StartSequence(Projectile());
}

engine::Sequence WallProjectileTrap::Projectile() {
    ProjectileActive = true;
    // With a Delay of 2 and three Projectiles, shots leave at 0.5, 2.5 and 4.5 seconds, and the
    // flag clears at 6.5.
    co_await engine::WaitSeconds(Delay * 0.25);
    for (int shot = 0; shot < Projectiles; ++shot) {
        ShootTrapProjectile(world(), projectilePrefab, projectilePoint);
        co_await engine::WaitSeconds(Delay);
    }
    ProjectileActive = false;
}

} // namespace game
