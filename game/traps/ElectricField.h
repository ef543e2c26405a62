#pragma once
// An electric barrier's volume: each entry shocks once with a buzz; the hero at once, an enemy
// 0.3 s later, and air creatures are healed instead. Switching its object off removes the hazard.

#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class ElectricField : public CollidableHeroAndEnemy, public TrapStatus {
public:
    float TrapDamage = 10;

    static void DeclareFields(engine::FieldTable<ElectricField>& table) {
        table.Field("TrapDamage", &ElectricField::TrapDamage);
    }

    void TriggerEnter(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;
    TrapState CurrentTrapState() const override {
        return IsActiveAndEnabled() ? TrapState::armed : TrapState::off;
    }

    engine::Sequence HeroHurt(float Damage);
    engine::Sequence EnemyHurt(float Damage, engine::Ref<engine::Collider> t);
};

} // namespace game
