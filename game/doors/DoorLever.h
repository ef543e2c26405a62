#pragma once
// A door with a lever beside it (one lever, clickable from either side of the wall): a throw
// plays the lever's "Lever", the sound "Lever", and opens or shuts the door.

#include "engine/animation/Animator.h"
#include "game/doors/ToggleDoor.h"

namespace game {

class DoorLever : public ToggleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider> ButtonCollider1, ButtonCollider2;

    DoorLever() : ToggleDoor(LeafLayout::Rising) { DistanceToButton = 4; }

    static void DeclareFields(engine::FieldTable<DoorLever>& table) {
        DeclareToggleFields(table);
        table.Field("animator", &DoorLever::animator)
            .Field("ButtonCollider1", &DoorLever::ButtonCollider1)
            .Field("ButtonCollider2", &DoorLever::ButtonCollider2);
    }
    static void BindSaveFields(SaveBinding<DoorLever, DoorData>& bind) { BindDoorOpen(bind); }

protected:
    void Pressed(const engine::Ray& ray) override;
};

} // namespace game
