#pragma once
// A plate in the floor: the hero's step on it clicks and jolts the view (input is frozen for the
// jolt); an enemy's only clicks. It does no harm itself: things placed on the same cell react to
// the hero on their own.

#include "engine/data/FieldTable.h"
#include "game/traps/TrapStatus.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class PressurePlate : public CollidableHeroAndEnemy, public TrapStatus {
public:
    engine::Ref<engine::GameObject> Camera;

    static void DeclareFields(engine::FieldTable<PressurePlate>&) {}

    void Start() override;
    void TriggerEnter(engine::Collider& other) override;
    void TriggerEnemyEnter(engine::Collider& other) override;
    TrapState CurrentTrapState() const override { return jolting_ ? TrapState::moving : TrapState::resting; }

    engine::Sequence RotateCamera(float duration);

private:
    bool jolting_ = false;
};

} // namespace game
