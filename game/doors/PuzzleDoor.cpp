/*
 * Pays HeroXP into the XPSystem, with `triggered` as the latch that keeps later openings from
 * paying again.
 */
#include "game/doors/PuzzleDoor.h"

#include "game/condition/XPSystem.h"

namespace game {

void PuzzleDoor::GrantExperienceOnce() {
    if (triggered) return;
    GrantExperience();
    triggered = true;
}

void PuzzleDoor::GrantExperience() const {
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
}

} // namespace game
