#pragma once
// Nine numbered floor plates before a door: stepping on 3, 5, 6 and 8, in any order and with no
// other plate in between, opens it; any other plate starts the puzzle over. The experience comes
// each time the door has finished opening.

#include "game/doors/PuzzleDoor.h"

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

// One of the nine plates, numbered 1 to 9.
class DoorPressurePlateTrigger : public SteppedPlate<DoorPressurePlatePuzzle> {
public:
    static void DeclareFields(engine::FieldTable<DoorPressurePlateTrigger>& table) {
        DeclarePlateFields(table);
    }
};

} // namespace game
