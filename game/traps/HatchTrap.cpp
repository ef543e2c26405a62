/*
 * Switches a hatch's animation, sound, trap volume and open flag together, so the state read from
 * the flag follows the last call.
 */
#include "game/traps/HatchTrap.h"

namespace game {

namespace {
constexpr double kCloseBehindHero = 0.3;
}

void HatchParts::Open() {
    // The parts are optional: a missing one is skipped and the flag still changes.
    if (animator) animator->Play("HatchOpen");
    if (HatchAudio && !HatchOpen.Empty()) HatchAudio->PlayOneShot(HatchOpen);
    if (trapCollider) trapCollider->SetEnabled(true);
    open = true;
}

void HatchParts::Close() {
    if (animator) animator->Play("HatchClose");
    if (HatchAudio && !HatchClose.Empty()) HatchAudio->PlayOneShot(HatchClose);
    if (trapCollider) trapCollider->SetEnabled(false);
    open = false;
}

engine::Sequence HatchTrapPressurePlate::CloseHatch() {
    co_await engine::WaitSeconds(kCloseBehindHero);
    Close();
}

} // namespace game
