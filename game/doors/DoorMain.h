#pragma once
// The dungeon's common door: two leaves that slide apart when the hero, or an enemy clever
// enough (IQ) to work a door, walks into its volume, and close again by themselves unless the door
// stays open. Closing is also heard through the whole dungeon.

#include "game/doors/SelfClosingDoor.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class DoorMain : public SelfClosingDoor<CollidableHeroAndEnemy> {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    DoorMain() : SelfClosingDoor(LeafLayout::SlidingApart, true) { distanceToMove = 1.5f; }

    static void DeclareFields(engine::FieldTable<DoorMain>& table) { DeclareSelfClosingFields(table); }
    static void BindSaveFields(SaveBinding<DoorMain, DoorData>& bind) { BindDoorOpen(bind); }

    void TriggerEnter(engine::Collider&) override { TryOpen(); }
    void TriggerEnemyEnter(engine::Collider& enemy) override {
        if (OpensDoors(enemy)) TryOpen();
    }
};

} // namespace game
