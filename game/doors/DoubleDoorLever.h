#pragma once
// A gate of two leaves that part along the passage's side the first time the hero walks into its
// volume, and stay open for good. Enemies never open it.

#include "engine/core/Sequence.h"
#include "game/doors/DoorLeaves.h"
#include "game/save/ISaveable.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class DoubleDoorLever : public CollidableHeroAndEnemy, public DoorLeaves, public ISaveable {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    bool doorMoving = false;

    static void DeclareFields(engine::FieldTable<DoubleDoorLever>& table) {
        DeclareLeafFields(table);
        table.Field("doorMoving", &DoubleDoorLever::doorMoving);
    }
    static void BindSaveFields(SaveBinding<DoubleDoorLever, DoorData>& bind) { BindDoorOpen(bind); }

    bool DoorMoving() const override { return doorMoving; }

    void Start() override { StartLeaves(*this, LeafLayout::ApartAlongZ); }
    void TriggerEnter(engine::Collider&) override {
        if (!doorOpen && !doorMoving) StartSequence(OpenDoor());
    }
    engine::Sequence OpenDoor();
};

} // namespace game
