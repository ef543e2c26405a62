/*
 * Opens the gate in one sequence: a wait, the sound, the leaves' motion, and only then a free
 * passage.
 */
#include "game/doors/DoubleDoorLever.h"

namespace game {

engine::Sequence DoubleDoorLever::OpenDoor() {
    // Set ahead of the delay, so that walking in again while the leaves still wait starts no
    // second opening.
    doorMoving = true;
    co_await engine::WaitSeconds(delayBeforeOpen);
    PlayOnDoor(DoorOpen);
    co_await MoveLeaves(true);
    SetBlocking(false);
    doorMoving = false;
    doorOpen = true;
}

} // namespace game
