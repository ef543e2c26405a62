#pragma once
// A door of one rising leaf that opens for the hero, or an enemy clever enough (IQ) to work a
// door, walking into its volume, and closes again by itself unless it stays open.

#include "game/doors/SelfClosingDoor.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class DoorAuto : public SelfClosingDoor<CollidableHeroAndEnemy> {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    DoorAuto() : SelfClosingDoor(LeafLayout::Rising, false) {}

    static void DeclareFields(engine::FieldTable<DoorAuto>& table) { DeclareSelfClosingFields(table); }
    static void BindSaveFields(SaveBinding<DoorAuto, DoorData>& bind) { BindDoorOpen(bind); }

    void TriggerEnter(engine::Collider&) override { TryOpen(); }
    void TriggerEnemyEnter(engine::Collider& enemy) override {
        if (OpensDoors(enemy)) TryOpen();
    }
};

} // namespace game
