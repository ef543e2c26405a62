#pragma once
// A door that stands open while a boulder rests on its plate: the boulder rolled onto the plate
// opens it (with the puzzle's experience the first time), taken away it shuts the door again.

#include "game/doors/PuzzleDoor.h"

namespace game {

class Door1BouldersPuzzle : public PuzzleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
        bool triggered = false;
    };

    bool trigger1 = false; // a boulder rests on the plate

    static void DeclareFields(engine::FieldTable<Door1BouldersPuzzle>& table) { DeclarePuzzleFields(table); }
    static void BindSaveFields(SaveBinding<Door1BouldersPuzzle, DoorData>& bind);

    // A boulder left a plate: an open door shuts.
    void TriggerExit() { TryClose(); }

protected:
    void BeforeOpening() override { GrantExperienceOnce(); }
};

// The plate, below its door; it reacts to colliders tagged "Boulder".
class Door1BouldersTrigger : public engine::Component {
public:
    int trigger = 1; // the plate's number
    engine::Ref<Door1BouldersPuzzle> door;

    static void DeclareFields(engine::FieldTable<Door1BouldersTrigger>& table) {
        table.Field("trigger", &Door1BouldersTrigger::trigger);
    }

    void Awake() override { door = FindPlateDoor<Door1BouldersPuzzle>(*this, "Door1BouldersTrigger"); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
