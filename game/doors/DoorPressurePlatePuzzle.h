#pragma once
// Nine numbered floor plates before a door: stepping on 3, 5, 6 and 8, in any order and with no
// other plate in between, opens it; any other plate starts the puzzle over. The experience comes
// each time the door has finished opening.

#include "game/doors/PuzzleDoor.h"
#include "game/triggers/CollidableHero.h"

#include <array>

namespace game {

class DoorPressurePlatePuzzle : public PuzzleDoor {
public:
    struct DoorData {
        bool doorOpen = false;
        bool triggered = false; // never set by this door
    };

    std::array<bool, 9> plates{}; // plate n (index n − 1) counts towards the solution

    static void DeclareFields(engine::FieldTable<DoorPressurePlatePuzzle>& table) {
        DeclarePuzzleFields(table);
    }
    static void BindSaveFields(SaveBinding<DoorPressurePlatePuzzle, DoorData>& bind);

    // The hero stepped on plate n.
    void PlateStepped(int plate);

protected:
    void Opened() override { GrantExperience(); }
};

class DoorPressurePlateTrigger : public CollidableHero {
public:
    int trigger = 1;        // the plate's number, 1 to 9
    bool triggered = false; // stepped on
    engine::Ref<DoorPressurePlatePuzzle> doorPressurePlatePuzzle;

    static void DeclareFields(engine::FieldTable<DoorPressurePlateTrigger>& table) {
        table.Field("trigger", &DoorPressurePlateTrigger::trigger)
            .Field("triggered", &DoorPressurePlateTrigger::triggered);
    }

    void Awake() override {
        doorPressurePlatePuzzle = FindPlateDoor<DoorPressurePlatePuzzle>(*this, "DoorPressurePlateTrigger");
    }
    void TriggerEnter(engine::Collider&) override;
};

} // namespace game
