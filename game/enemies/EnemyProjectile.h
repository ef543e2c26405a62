#pragma once
// An enemy's shot: it flies straight ahead and is spent on the hero, a wall or an obstacle,
// passing through everything else (other enemies too). It hurts the hero by its full damage, with
// no luck roll, and a poisoning shot poisons every other hit or so.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Rigidbody.h"

#include <string>

namespace game {

class EnemyProjectile : public engine::Component {
public:
    static constexpr double kImpactLife = 0.6;

    float Speed = 10;
    engine::Ref<engine::Rigidbody> rb;
    std::string projectileImpact;
    float TimeToLive = 10;
    float spawnTime = 0;
    int projectileDamage = 20;
    std::string projectileSound;
    std::string impactSound;
    bool poisonAttack = false;

    static void DeclareFields(engine::FieldTable<EnemyProjectile>& table);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool spent_ = false; // one hit only, even when two things are touched in one step
};

} // namespace game
