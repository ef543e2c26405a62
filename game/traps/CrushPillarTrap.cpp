/*
 * Drives the pillar through an endless cycle of fall, rest, rise and rest, in one sequence started
 * by Start. TriggerTrap sets the order, MovePillar does both movements, and the hurt volume is
 * switched on at landing and off before the rise. The completion flags and the volume's own state
 * are what CurrentTrapState reads, so they have to change in step with the movement.
 */
#include "game/traps/CrushPillarTrap.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/traps/TrapHurt.h"

namespace game {

void CrushPillarTrap::DeclareFields(engine::FieldTable<CrushPillarTrap>& table) {
    table.Field("TrapDamage", &CrushPillarTrap::TrapDamage)
        .Field("pillarTransform", &CrushPillarTrap::pillarTransform)
        .Field("CrushCollider", &CrushPillarTrap::CrushCollider)
        .Field("DustAnimator", &CrushPillarTrap::DustAnimator)
        .Field("CrushClip", &CrushPillarTrap::CrushClip)
        .Field("delayBeforeTrigger", &CrushPillarTrap::delayBeforeTrigger)
        .Field("distanceToMove", &CrushPillarTrap::distanceToMove)
        .Field("timeDuringGoDown", &CrushPillarTrap::timeDuringGoDown)
        .Field("timeDuringGoUp", &CrushPillarTrap::timeDuringGoUp)
        .Field("delayBeforeGoUp", &CrushPillarTrap::delayBeforeGoUp)
        .Field("activated", &CrushPillarTrap::activated);
}

void CrushPillarTrap::Start() {
    CrushAudio = GetComponent<engine::AudioSource>();
    if (pillarTransform) upPosition = pillarTransform->transform().LocalPosition();
    // Both ends are in the pillar's local space: with the default distance, a pillar starting at
    // height 5 lands at 0.3.
    downPosition = upPosition - engine::Vector3(0, distanceToMove, 0);
    StartSequence(TriggerTrap());
}

void CrushPillarTrap::OnDisable() {
    // Switched off, the pillar stays where it is; its volume must not stay armed for good.
    cycleRunning_ = false;
    if (CrushCollider && CrushCollider->Enabled()) CrushCollider->SetEnabled(false);
}

TrapState CrushPillarTrap::CurrentTrapState() const {
    if (!cycleRunning_) return TrapState::off;
    if (CrushCollider && CrushCollider->Enabled()) return TrapState::armed;
    // The pillar counts as resting during the start delay too, because pillarUpComplete begins as
    // true.
    return pillarUpComplete ? TrapState::resting : TrapState::moving;
}

engine::Sequence CrushPillarTrap::TriggerTrap() {
    cycleRunning_ = true;
    // The random delay keeps pillars that start together from falling in step.
    co_await engine::WaitSeconds(Dice().Range(0.0f, delayBeforeTrigger));
    // The flag is read only here, so clearing it mid-cycle still lets the pillar land, rise and
    // rest at the top. With the default times a cycle lasts 0.5 + 3 + 0.3 + 3 = 6.8 s, and the
    // volume is armed for 3 s of it.
    while (activated) {
        pillarUpComplete = false;
        co_await MovePillar(upPosition, downPosition, timeDuringGoDown);
        pillarDownComplete = true;
        PlayTrapClip(*this, CrushAudio.Get(), CrushClip);
        if (DustAnimator) DustAnimator->SetTrigger("Dust");
        InvertCrushCollider();
        co_await engine::WaitSeconds(delayBeforeGoUp);
        co_await ResetTrap();
        pillarUpComplete = true;
        co_await engine::WaitSeconds(delayBeforeGoUp);
    }
    cycleRunning_ = false;
}

engine::Sequence CrushPillarTrap::ResetTrap() {
    // Disarmed before the first upward step, so a rising pillar hurts nobody.
    InvertCrushCollider();
    pillarDownComplete = false;
    co_await MovePillar(downPosition, upPosition, timeDuringGoUp);
}

engine::Sequence CrushPillarTrap::MovePillar(engine::Vector3 from, engine::Vector3 to, float duration) {
    engine::Ref<engine::GameObject> pillar = pillarTransform;
    co_await engine::Tween(duration, [pillar, from, to](float fraction) {
        // Returning false ends the tween once the pillar object is gone.
        if (!pillar) return false;
        pillar->transform().SetLocalPosition(engine::Lerp(from, to, fraction));
        return true;
    });
}

// This flips the volume rather than setting it, so it must be off when a cycle begins and the
// calls must stay paired; one extra call would arm the pillar while it moves.
void CrushPillarTrap::InvertCrushCollider() {
    if (CrushCollider) CrushCollider->SetEnabled(!CrushCollider->Enabled());
}

} // namespace game
