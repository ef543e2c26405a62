#pragma once
// What every door of the dungeon shares: one or two leaves standing shut in their cell, the
// blocking collider whose object is active while the door is shut or moving, the door's own audio
// source and its two clips, and the one way the leaves move between their shut and open places.
// The door kinds hold this beside their own base (a trigger volume or a plain component) and
// say themselves what opens them.

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/Collider.h"
#include "game/save/SaveBinding.h"

#include <string_view>
#include <vector>

namespace game {

// How a door's leaves open.
enum class LeafLayout {
    Rising,       // one leaf rises along its own up axis
    SlidingApart, // two leaves slide apart along their own left and right axes
    ApartAlongZ,  // two leaves move apart along the parent's z axis, left to −z, right to +z
};

class DoorLeaves {
public:
    virtual ~DoorLeaves() = default;

    engine::Ref<engine::GameObject> doorTransform;                         // the one leaf
    engine::Ref<engine::GameObject> doorTransformLeft, doorTransformRight; // or the two
    engine::Ref<engine::Collider> DoorCollider;
    engine::AudioClipRef DoorOpen, DoorClose;
    float delayBeforeOpen = 0.5f; // seconds
    float distanceToMove = 3.45f; // scene units each leaf travels
    float timeDuringOpening = 0.5f;
    float timeDuringClosing = 0.3f;
    bool doorOpen = false; // fully open; false once fully shut again
    engine::Ref<engine::AudioSource> DoorAudio;

    template <class T> static void DeclareLeafFields(engine::FieldTable<T>& table) {
        table.Field("doorTransform", &DoorLeaves::doorTransform)
            .Field("doorTransformLeft", &DoorLeaves::doorTransformLeft)
            .Field("doorTransformRight", &DoorLeaves::doorTransformRight)
            .Field("DoorCollider", &DoorLeaves::DoorCollider)
            .Field("DoorOpen", &DoorLeaves::DoorOpen)
            .Field("DoorClose", &DoorLeaves::DoorClose)
            .Field("delayBeforeOpen", &DoorLeaves::delayBeforeOpen)
            .Field("distanceToMove", &DoorLeaves::distanceToMove)
            .Field("timeDuringOpening", &DoorLeaves::timeDuringOpening)
            .Field("timeDuringClosing", &DoorLeaves::timeDuringClosing)
            .Field("doorOpen", &DoorLeaves::doorOpen);
    }

    // Whether the door is on its way open or shut (a clicked door also while it waits to move).
    virtual bool DoorMoving() const { return leavesMoving_; }
    // "open", "closed" or "moving", as the runner's state shows a door.
    std::string_view DoorStateName() const;

protected:
    // Start-up: the door's own audio source, the leaves' shut and open places, and an open door
    // (restored from a save) standing open at once.
    void StartLeaves(const engine::Component& door, LeafLayout layout);

    // The leaves' motion from shut to open, or back; `co_await` it in a door's sequence.
    auto MoveLeaves(bool opening) {
        return engine::Tween(opening ? timeDuringOpening : timeDuringClosing,
                             [this, opening](float fraction) {
                                 leavesMoving_ = fraction < 1;
                                 PlaceLeaves(opening ? fraction : 1 - fraction);
                             });
    }
    // 0 shut, 1 open.
    void PlaceLeaves(float openFraction);

public:
    // The blocking collider's object on (shut or moving) or off (open).
    void SetBlocking(bool blocking);

protected:
    void PlayOnDoor(const engine::AudioClipRef& clip);

private:
    struct Leaf {
        engine::Ref<engine::GameObject> leaf;
        engine::Vector3 closed, opened; // local positions
    };
    std::vector<Leaf> leaves_;
    bool leavesMoving_ = false;
};

// The one save binding of a door whose record keeps only `doorOpen`: an open door loads with its
// blocking collider off, and its start-up then stands the leaves open.
template <class Door> void BindDoorOpen(SaveBinding<Door, typename Door::DoorData>& bind) {
    bind.Field("doorOpen", &Door::DoorData::doorOpen, &DoorLeaves::doorOpen).AfterLoad([](Door& door) {
        if (door.doorOpen) door.SetBlocking(false);
    });
}

} // namespace game
