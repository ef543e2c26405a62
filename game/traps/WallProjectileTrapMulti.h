#pragma once
// A wall opening that keeps firing at a steady rhythm from the moment one of its start volumes is
// entered until a stop volume is entered or the hero is farther than `trapDistance` away. The
// start and stop volumes (WallProjectileTrapMultiTrigger) lie below it. Whether it fires is saved,
// and a load with it firing resumes after a quarter interval.

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/traps/TrapStatus.h"

#include <string>

namespace game {

class WallProjectileTrapMulti : public engine::Component, public ISaveable, public TrapStatus {
public:
    struct TrapData {
        bool ProjectileActive = false;
    };

    engine::Ref<engine::GameObject> projectilePoint;
    std::string projectilePrefab;
    float time1 = 1.5f;
    float time2 = 2.5f;
    float trapDistance = 32;
    bool ProjectileActive = false;
    float Delay = 0;
    engine::Ref<engine::GameObject> Hero;

    static void DeclareFields(engine::FieldTable<WallProjectileTrapMulti>& table) {
        table.Field("projectilePoint", &WallProjectileTrapMulti::projectilePoint)
            .Field("projectilePrefab", &WallProjectileTrapMulti::projectilePrefab)
            .Field("time1", &WallProjectileTrapMulti::time1)
            .Field("time2", &WallProjectileTrapMulti::time2)
            .Field("trapDistance", &WallProjectileTrapMulti::trapDistance)
            .Field("ProjectileActive", &WallProjectileTrapMulti::ProjectileActive);
    }
    static void BindSaveFields(SaveBinding<WallProjectileTrapMulti, TrapData>& bind);

    void Awake() override;
    void Start() override;
    void Update() override;
    TrapState CurrentTrapState() const override {
        return ProjectileActive ? TrapState::armed : TrapState::resting;
    }

    void TriggerStart();
    void TriggerStop();
    engine::Sequence Projectile();

private:
    void DrawDelay();
};

class WallProjectileTrapMultiTrigger : public engine::Component {
public:
    bool triggerStart = true; // false: this volume stops the trap
    engine::Ref<WallProjectileTrapMulti> trap;

    static void DeclareFields(engine::FieldTable<WallProjectileTrapMultiTrigger>& table) {
        table.Field("triggerStart", &WallProjectileTrapMultiTrigger::triggerStart);
    }

    void Awake() override { trap = gameObject().GetComponentInParent<WallProjectileTrapMulti>(); }
    void OnTriggerEnter(engine::Collider&) override;
};

} // namespace game
