#pragma once
// Bases of the trigger volumes on the grid: CollidableHero reacts to the hero's collider,
// CollidableHeroAndEnemy also to enemies'. Both tags are tested on every contact.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class CollidableHero : public engine::Component {
public:
    virtual void TriggerEnter(engine::Collider&) {}
    virtual void TriggerExit(engine::Collider&) {}
    virtual void TriggerStay(engine::Collider&) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

class CollidableHeroAndEnemy : public CollidableHero {
public:
    virtual void TriggerEnemyEnter(engine::Collider&) {}
    virtual void TriggerEnemyExit(engine::Collider&) {}
    virtual void TriggerEnemyStay(engine::Collider&) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

} // namespace game
