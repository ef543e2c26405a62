#pragma once
// A door with a chain hanging at each side: a pull (a click on a chain) plays the chain's "Pull",
// the sound "ChainLever", and opens or shuts the door.

#include "engine/animation/Animator.h"
#include "game/doors/ToggleDoor.h"

namespace game {

class DoorChain : public ToggleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
    };

    engine::Ref<engine::Collider> ChainCollider1, ChainCollider2;
    engine::Ref<engine::Animator> ChainAnimator1, ChainAnimator2;

    DoorChain() : ToggleDoor(LeafLayout::Rising) {}

    static void DeclareFields(engine::FieldTable<DoorChain>& table) {
        DeclareToggleFields(table);
        table.Field("ChainCollider1", &DoorChain::ChainCollider1)
            .Field("ChainCollider2", &DoorChain::ChainCollider2)
            .Field("ChainAnimator1", &DoorChain::ChainAnimator1)
            .Field("ChainAnimator2", &DoorChain::ChainAnimator2);
    }
    static void BindSaveFields(SaveBinding<DoorChain, DoorData>& bind) { BindDoorOpen(bind); }

protected:
    void Pressed(const engine::Ray& ray) override;
};

} // namespace game
