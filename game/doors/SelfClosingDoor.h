#pragma once
// The doors that open by themselves once something asks them to (a hero walking in, a solved
// puzzle) and, unless they stay open, close again after a while. They wait `delayBeforeOpen`,
// raise or slide their leaves, drop the blocking collider, and after `delayBeforeClose` put the
// collider back at once and close over it, whoever stands in the doorway. `doorOpen` stays true
// for the whole closing motion, so nothing entering then opens the door again.
//
// `Base` is what the door is besides: a volume for the hero (and enemies), or a plain component
// that its puzzle's plates call.

#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "game/doors/DoorLeaves.h"
#include "game/save/ISaveable.h"

namespace game {

template <class Base> class SelfClosingDoor : public Base, public DoorLeaves, public ISaveable {
public:
    float delayBeforeClose = 3; // seconds open before closing
    bool stayOpen = false;
    bool doorOpening = false; // the leaves are moving open

    template <class T> static void DeclareSelfClosingFields(engine::FieldTable<T>& table) {
        DeclareLeafFields(table);
        table.Field("delayBeforeClose", &SelfClosingDoor::delayBeforeClose)
            .Field("stayOpen", &SelfClosingDoor::stayOpen)
            .Field("doorOpening", &SelfClosingDoor::doorOpening);
    }

    void Start() override { StartLeaves(*this, layout_); }

    engine::Sequence OpenDoor();
    engine::Sequence CloseDoor();

protected:
    // `alsoAnnouncesClosing`: closing also plays the sound "DoorClose" for the whole dungeon.
    SelfClosingDoor(LeafLayout layout, bool alsoAnnouncesClosing)
        : layout_(layout), alsoAnnouncesClosing_(alsoAnnouncesClosing) {}

    // Opens unless open or already on its way. A second call during the opening delay is refused
    // too: two openings on one door would move its leaves twice and close it twice.
    void TryOpen();
    // Closes an open door, unless it is closing already.
    void TryClose();

    virtual void BeforeOpening() {} // before the opening delay
    virtual void Opened() {}        // once fully open
    virtual void Closed() {}        // once fully shut again

private:
    LeafLayout layout_;
    bool alsoAnnouncesClosing_;
    engine::SequenceHandle opening_, closing_;
};

// Whether `enemy` opens walk-in doors: tagged "Enemy", with an EnemyAI whose IQ is set.
bool OpensDoors(const engine::Collider& enemy);

} // namespace game
