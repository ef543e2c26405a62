/*
 * Switches the barrier object off when the trigger volume is entered, and keeps trapActive in step
 * with it for the save.
 */
#include "game/traps/ElectricPuzzle.h"

#include "game/save/SaveBinding.h"

namespace game {

void ElectricPuzzle::TriggerEnter() {
    if (Trap) Trap->SetActive(false);
    trapActive = false;
}

void ElectricPuzzle::ActivateTrap(bool activate) {
    if (Trap) Trap->SetActive(activate);
    trapActive = activate;
}

void ElectricPuzzle::BindSaveFields(SaveBinding<ElectricPuzzle, ClickTrapData>& bind) {
    // Loading the field changes only the flag; ActivateTrap then brings the barrier object to the
    // same state.
    bind.Field("trapActive", &ClickTrapData::trapActive, &ElectricPuzzle::trapActive)
        .AfterLoad([](ElectricPuzzle& puzzle) { puzzle.ActivateTrap(puzzle.trapActive); });
}

void ElectricTrigger::OnTriggerEnter(engine::Collider&) {
    if (!puzzle) return;
    puzzle->trigger = true;
    puzzle->TriggerEnter();
}

} // namespace game
