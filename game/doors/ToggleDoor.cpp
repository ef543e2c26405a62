/*
 * Turns a press in the dungeon into one opening or closing motion. Update hands the press to the
 * door's kind through Pressed, and Toggle starts the sequence that `doorOpen` calls for.
 */
#include "game/doors/ToggleDoor.h"

#include "engine/core/World.h"
#include "game/world/ClickTest.h"

namespace game {

void ToggleDoor::Start() {
    cam = engine::Camera::Main(world());
    StartLeaves(*this, layout_);
}

void ToggleDoor::Update() {
    if (const std::optional<engine::Ray> ray = DungeonPressRay(world(), cam.Get())) Pressed(*ray);
}

void ToggleDoor::Toggle() {
    if (doorMoving) return;
    // `doorOpen` changes only at the end of a motion, so the `doorMoving` test must come first.
    StartSequence(doorOpen ? CloseDoor() : OpenDoor());
}

engine::Sequence ToggleDoor::OpenDoor() {
    doorMoving = true;
    co_await engine::WaitSeconds(delayBeforeOpen);
    PlayOnDoor(DoorOpen);
    co_await MoveLeaves(true);
    LeavesAtRest();
    SetBlocking(false);
    doorMoving = false;
    doorOpen = true;
}

engine::Sequence ToggleDoor::CloseDoor() {
    SetBlocking(true);
    doorMoving = true;
    co_await engine::WaitSeconds(delayBeforeOpen); // these doors have no closing delay of their own
    PlayOnDoor(DoorClose);
    co_await MoveLeaves(false);
    LeavesAtRest();
    doorMoving = false;
    doorOpen = false;
}

} // namespace game
