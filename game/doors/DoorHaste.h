#pragma once
// A door of one rising leaf that opens only for the hero walking into its volume (no enemy works
// it), and closes again by itself unless it stays open.

#include "game/doors/SelfClosingDoor.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class DoorHaste : public SelfClosingDoor<CollidableHero> {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    DoorHaste() : SelfClosingDoor(LeafLayout::Rising, false) {}

    static void DeclareFields(engine::FieldTable<DoorHaste>& table) { DeclareSelfClosingFields(table); }
    static void BindSaveFields(SaveBinding<DoorHaste, DoorData>& bind) { BindDoorOpen(bind); }

    void TriggerEnter(engine::Collider&) override { TryOpen(); }
};

} // namespace game
