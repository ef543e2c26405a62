#pragma once
// Four numbered floor plates before a door, to be stepped on in the order 1, 2, 3, 4: each step
// in order lights the plate's light; a step out of order puts every light out and starts over.
// The fourth opens the door, with the puzzle's experience the first time. The plates' progress
// and lights are not saved: a continued game finds the door shut and the lights out.

#include "game/doors/PuzzleDoor.h"

#include <array>

namespace game {

class SpiderPressurePlatePuzzle : public PuzzleDoor {
public:
    struct DoorData {
        bool triggered = false;
    };

    std::array<bool, 4> plates{};                       // plate n (index n − 1) is counted
    engine::Ref<engine::GameObject> lt1, lt2, lt3, lt4; // the plates' lights

    static void DeclareFields(engine::FieldTable<SpiderPressurePlatePuzzle>& table) {
        DeclarePuzzleFields(table);
        table.Field("lt1", &SpiderPressurePlatePuzzle::lt1)
            .Field("lt2", &SpiderPressurePlatePuzzle::lt2)
            .Field("lt3", &SpiderPressurePlatePuzzle::lt3)
            .Field("lt4", &SpiderPressurePlatePuzzle::lt4);
    }
    static void BindSaveFields(SaveBinding<SpiderPressurePlatePuzzle, DoorData>& bind) {
        bind.Field("triggered", &DoorData::triggered, &PuzzleDoor::triggered);
    }

    void Start() override;
    // The hero stepped on plate n.
    void PlateStepped(int plate);
    bool LightOn(int plate) const;

protected:
    void BeforeOpening() override { GrantExperienceOnce(); }
    void Closed() override;

private:
    void StartOver();
    void SetLight(int plate, bool on);
};

// One of the four plates, numbered 1 to 4.
class SpiderPressurePlateTrigger : public SteppedPlate<SpiderPressurePlatePuzzle> {
public:
    static void DeclareFields(engine::FieldTable<SpiderPressurePlateTrigger>& table) {
        DeclarePlateFields(table);
    }
};

} // namespace game
