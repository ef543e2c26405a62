#pragma once
// A wall opening that fires a burst of projectiles down the corridor when the hero, or an enemy
// clever enough (IQ) to set it off, steps into its volume. Entries during a burst are ignored.

#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

#include <string>

namespace game {

class WallProjectileTrap : public CollidableHeroAndEnemy, public TrapStatus {
public:
    engine::Ref<engine::GameObject> projectilePoint;
    std::string projectilePrefab;
    int Projectiles = 3;
    float Delay = 2; // seconds between shots; the first comes after a quarter of it
    bool ProjectileActive = false;

    static void DeclareFields(engine::FieldTable<WallProjectileTrap>& table) {
        table.Field("projectilePoint", &WallProjectileTrap::projectilePoint)
            .Field("projectilePrefab", &WallProjectileTrap::projectilePrefab)
            .Field("Projectiles", &WallProjectileTrap::Projectiles);
    }

    void TriggerEnter(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;
    TrapState CurrentTrapState() const override {
        return ProjectileActive ? TrapState::armed : TrapState::resting;
    }

    engine::Sequence Projectile();
};

// Creates one projectile at the point, facing where the point faces.
void ShootTrapProjectile(engine::World& world, const std::string& projectilePrefab,
                         const engine::Ref<engine::GameObject>& projectilePoint);

} // namespace game
