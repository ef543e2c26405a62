#pragma once
// The lava below a hatch: it burns whoever stands in it, every 0.3 s, for as long as anything
// stands in it (one flag serves hero and enemies alike, so anyone stepping out ends every burn).
// Fire creatures are healed instead; a hero wearing the lava protection only hears it fizz.

#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class HatchLavaTrap : public CollidableHeroAndEnemy, public TrapStatus {
public:
    static constexpr int kLavaProtectionItem = 84;

    float TrapDamage = 10;
    bool Lava = false;
    bool keySuccess = false;

    static void DeclareFields(engine::FieldTable<HatchLavaTrap>& table) {
        table.Field("TrapDamage", &HatchLavaTrap::TrapDamage);
    }

    void TriggerEnter(engine::Collider& other) override;
    void TriggerExit(engine::Collider&) override { Lava = false; }
    void TriggerEnemyEnter(engine::Collider& other) override;
    void TriggerEnemyExit(engine::Collider&) override { Lava = false; }
    TrapState CurrentTrapState() const override;

    engine::Sequence HeroHurt(float Damage);
    engine::Sequence EnemyHurt(engine::Ref<engine::Collider> t);
};

} // namespace game
