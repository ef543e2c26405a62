#pragma once
// A door that stands open while boulders rest on all three of its plates: the third boulder
// opens it (with the puzzle's experience the first time); taking one of the three away shuts it,
// and a second taken away does nothing more.

#include "game/doors/PuzzleDoor.h"

#include <array>

namespace game {

class Door3BouldersPuzzle : public PuzzleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
        bool triggered = false;
    };

    std::array<bool, 3> plates{}; // a boulder rests on plate n (index n − 1)

    static void DeclareFields(engine::FieldTable<Door3BouldersPuzzle>& table) { DeclarePuzzleFields(table); }
    static void BindSaveFields(SaveBinding<Door3BouldersPuzzle, DoorData>& bind) {
        BindOpenAndTriggered(bind);
    }

    void TriggerExit() { TryClose(); }

protected:
    void BeforeOpening() override { GrantExperienceOnce(); }
};

// One of the three plates, below its door; it reacts to colliders tagged "Boulder".
class Door3BouldersTrigger : public engine::Component {
public:
    int trigger = 1; // the plate's number, 1 to 3
    engine::Ref<Door3BouldersPuzzle> door;

    static void DeclareFields(engine::FieldTable<Door3BouldersTrigger>& table) {
        table.Field("trigger", &Door3BouldersTrigger::trigger);
    }

    void Awake() override { door = FindPlateDoor<Door3BouldersPuzzle>(*this, "Door3BouldersTrigger"); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
