#pragma once
// A barrier switch: the first thing of any kind that enters the ElectricTrigger's volume (below
// the puzzle) switches the electric object `Trap` off for good. Whether it is on is saved.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"

namespace game {

class ElectricPuzzle : public engine::Component, public ISaveable {
public:
    struct ClickTrapData {
        bool trapActive = false;
    };

    engine::Ref<engine::GameObject> Trap;
    bool trapActive = true;
    bool trigger = false;

    static void DeclareFields(engine::FieldTable<ElectricPuzzle>& table) {
        table.Field("Trap", &ElectricPuzzle::Trap);
    }
    static void BindSaveFields(SaveBinding<ElectricPuzzle, ClickTrapData>& bind);

    void TriggerEnter();
    void ActivateTrap(bool activate);
};

class ElectricTrigger : public engine::Component {
public:
    engine::Ref<ElectricPuzzle> puzzle;

    static void DeclareFields(engine::FieldTable<ElectricTrigger>&) {}

    void Awake() override { puzzle = gameObject().GetComponentInParent<ElectricPuzzle>(); }
    void OnTriggerEnter(engine::Collider&) override;
};

} // namespace game
