#pragma once
// The doors of the plate and boulder puzzles: one rising leaf like a walk-in door's, opened by
// their plates (TriggerEnter once solved) and staying open unless told otherwise. `triggered`
// says the puzzle's experience has been granted; closing is heard through the whole dungeon.
// Each plate finds its door on its own object or above it (PuzzlePlate).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/doors/SelfClosingDoor.h"
#include "game/triggers/CollidableHero.h"

#include <fmt/format.h>
#include <string_view>

namespace game {

class PuzzleDoor : public SelfClosingDoor<engine::Component> {
public:
    int HeroXP = 0; // experience for solving
    bool triggered = false;

    template <class T> static void DeclarePuzzleFields(engine::FieldTable<T>& table) {
        DeclareSelfClosingFields(table);
        table.Field("HeroXP", &PuzzleDoor::HeroXP).Field("triggered", &PuzzleDoor::triggered);
    }

    // The puzzle is solved; opens unless open or on its way.
    void TriggerEnter() { TryOpen(); }

protected:
    PuzzleDoor() : SelfClosingDoor(LeafLayout::Rising, true) { stayOpen = true; }

    // The experience once per game, the first time the door is asked to open.
    void GrantExperienceOnce();
    void GrantExperience() const;
};

// The door a plate reports to: on the plate's own object or above it. A plate without one is a
// mistake in the level, named in the log.
template <class Door> Door* FindPlateDoor(const engine::Component& plate, std::string_view plateType) {
    Door* door = plate.gameObject().GetComponentInParent<Door>();
    if (!door)
        engine::Log::Error(fmt::format("{} at \"{}\" has no door: put it below the puzzle's door object",
                                       plateType, plate.gameObject().Path()));
    return door;
}

// The record of a puzzle door that keeps `doorOpen` and `triggered`; an open one loads with its
// blocking collider off.
template <class Door> void BindOpenAndTriggered(SaveBinding<Door, typename Door::DoorData>& bind) {
    bind.Field("doorOpen", &Door::DoorData::doorOpen, &DoorLeaves::doorOpen)
        .Field("triggered", &Door::DoorData::triggered, &PuzzleDoor::triggered)
        .AfterLoad([](Door& door) {
            if (door.doorOpen) door.SetBlocking(false);
        });
}

// A floor plate the hero steps on, below its door: it marks itself stepped on and tells the door
// its number (the door's PlateStepped).
template <class Door> class SteppedPlate : public CollidableHero {
public:
    int trigger = 1;        // the plate's number
    bool triggered = false; // stepped on
    engine::Ref<Door> door;

    template <class T> static void DeclarePlateFields(engine::FieldTable<T>& table) {
        table.Field("trigger", &SteppedPlate::trigger).Field("triggered", &SteppedPlate::triggered);
    }

    void Awake() override { door = FindPlateDoor<Door>(*this, this->TypeName()); }
    void TriggerEnter(engine::Collider&) override {
        triggered = true;
        if (door) door->PlateStepped(trigger);
    }
};

} // namespace game
