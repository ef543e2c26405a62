#pragma once
// The doors worked by hand: a click on their button, chain, lever or keyhole within reach opens a
// shut door and shuts an open one. Each way there is a moving phase (`doorMoving`) of
// `delayBeforeOpen` and the motion; clicks in it still sound and animate but start nothing. The
// blocking collider comes back as soon as closing begins and goes once opening is done.

#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "game/doors/DoorLeaves.h"
#include "game/save/ISaveable.h"

namespace game {

class ToggleDoor : public engine::Component, public DoorLeaves, public ISaveable {
public:
    float DistanceToButton = 5; // reach of the click
    bool doorMoving = false;
    engine::Ref<engine::Camera> cam;

    template <class T> static void DeclareToggleFields(engine::FieldTable<T>& table) {
        DeclareLeafFields(table);
        table.Field("DistanceToButton", &ToggleDoor::DistanceToButton)
            .Field("doorMoving", &ToggleDoor::doorMoving);
    }

    bool DoorMoving() const override { return doorMoving; }

    void Start() override;
    void Update() override;

    engine::Sequence OpenDoor();
    engine::Sequence CloseDoor();

protected:
    explicit ToggleDoor(LeafLayout layout) : layout_(layout) {}

    // A press this frame meant for the dungeon, along `ray`: the kind tests its own parts.
    virtual void Pressed(const engine::Ray& ray) = 0;
    // Shuts an open door, opens a shut one; nothing while it moves.
    void Toggle();
    // Once the leaves have come to rest, open or shut.
    virtual void LeavesAtRest() {}

private:
    LeafLayout layout_;
};

} // namespace game
