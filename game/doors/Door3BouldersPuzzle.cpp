/*
 * Keeps one flag per plate on the shared door, which is asked to open once all three are set.
 */
#include "game/doors/Door3BouldersPuzzle.h"

#include <algorithm>

namespace game {

void Door3BouldersTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!door || !other.gameObject().CompareTag("Boulder")) return;
    if (trigger >= 1 && trigger <= 3) door->plates[static_cast<std::size_t>(trigger - 1)] = true;
    if (std::all_of(door->plates.begin(), door->plates.end(), [](bool down) { return down; }))
        door->TriggerEnter();
}

void Door3BouldersTrigger::OnTriggerExit(engine::Collider& other) {
    if (!door || !other.gameObject().CompareTag("Boulder") || trigger < 1 || trigger > 3) return;
    auto& plates = door->plates;
    const std::size_t left = static_cast<std::size_t>(trigger - 1);
    // Plate 2 gives left = 1, so indices 2 and 0 are tested: both true means the door had all
    // three until now.
    plates[left] = false;
    // Only the first boulder of three taken away shuts the door.
    if (plates[(left + 1) % 3] && plates[(left + 2) % 3]) door->TriggerExit();
}

} // namespace game
