#pragma once
// The base of the pillar and the periodic traps: whoever enters the hurt volume while it is armed
// is hit at once, the hero through his health and an enemy through its own; a fire creature is
// healed by a trap that strikes with fire.

#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class StrikingTrap : public CollidableHeroAndEnemy, public TrapStatus {
public:
    float TrapDamage = 10;

    void TriggerEnter(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;

    engine::Sequence HeroHurt(float Damage);
    // Hurts by TrapDamage; the Damage argument is not used.
    engine::Sequence EnemyHurt(float Damage, engine::Ref<engine::Collider> t);

protected:
    virtual bool FireStrike() const { return false; }
};

} // namespace game
