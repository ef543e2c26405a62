#pragma once
// The pit below a hatch. The hero who enters it (enemies do not fall) loses control, sees the view
// tip down and go dark, and lands on `Target` with a bump; the fall hurts 0.3 s later unless he
// carries a rope, with which he climbs down unhurt.

#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class HatchHoleTrap : public CollidableHeroAndEnemy, public TrapStatus {
public:
    static constexpr int kRopeItem = 60;

    engine::Ref<engine::GameObject> Target;
    float TrapDamage = 20;
    float Speed = 0.2f; // seconds the view takes to tip
    engine::Ref<engine::GameObject> Hero;
    engine::Ref<engine::GameObject> Camera;
    bool keySuccess = false;

    static void DeclareFields(engine::FieldTable<HatchHoleTrap>& table) {
        table.Field("Target", &HatchHoleTrap::Target)
            .Field("TrapDamage", &HatchHoleTrap::TrapDamage)
            .Field("Speed", &HatchHoleTrap::Speed);
    }

    void Start() override;
    void TriggerEnter(engine::Collider& other) override;
    TrapState CurrentTrapState() const override;

    engine::Sequence Fall();
    engine::Sequence RotateCamera(float duration);
    engine::Sequence HeroHurt(float Damage);

private:
    bool falling_ = false;
};

} // namespace game
