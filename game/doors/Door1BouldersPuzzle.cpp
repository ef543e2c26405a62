/*
 * Passes a boulder's arrival on plate 1 and its departure to the door, setting or clearing
 * trigger1 before asking the door to open or shut.
 */
#include "game/doors/Door1BouldersPuzzle.h"

namespace game {

void Door1BouldersPuzzle::BindSaveFields(SaveBinding<Door1BouldersPuzzle, DoorData>& bind) {
    BindOpenAndTriggered(bind);
}

void Door1BouldersTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!door || !other.gameObject().CompareTag("Boulder")) return;
    if (trigger == 1) door->trigger1 = true;
    if (door->trigger1) door->TriggerEnter();
}

void Door1BouldersTrigger::OnTriggerExit(engine::Collider& other) {
    if (!door || !other.gameObject().CompareTag("Boulder")) return;
    if (trigger == 1) door->trigger1 = false;
    door->TriggerExit();
}

} // namespace game
