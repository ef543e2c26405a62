#pragma once
// A projectile shot by a wall: it flies straight ahead, hurts the hero or an enemy it meets
// (fire creatures are healed), bursts on walls and obstacles, and is gone after `TimeToLive`.

#include "engine/data/FieldTable.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace game {

class TrapProjectile : public engine::Component {
public:
    float Speed = 10;
    std::string projectileImpact;
    float TimeToLive = 10;
    float projectileDamage = 20;
    std::string projectileSound;
    std::string impactSound;
    engine::Ref<engine::Rigidbody> rb;
    double spawnTime = 0;

    static void DeclareFields(engine::FieldTable<TrapProjectile>& table) {
        table.Field("Speed", &TrapProjectile::Speed)
            .Field("projectileImpact", &TrapProjectile::projectileImpact)
            .Field("TimeToLive", &TrapProjectile::TimeToLive)
            .Field("projectileDamage", &TrapProjectile::projectileDamage)
            .Field("projectileSound", &TrapProjectile::projectileSound)
            .Field("impactSound", &TrapProjectile::impactSound);
    }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool burst_ = false; // a second contact in the frame of the first one must not hit again
};

} // namespace game
