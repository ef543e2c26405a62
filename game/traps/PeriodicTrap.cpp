/*
 * Drives the timed strike cycle that four trap kinds share. Each kind starts TriggerTrap from its
 * own OnEnable or Start and describes its volume, animator, clip and start mode through Kind().
 * The cycle waits once, then arms the volume, strikes, disarms it and rests, for as long as
 * `activated` holds. It deals no damage itself: that comes from the trigger handlers of the base
 * class when something enters the armed volume.
 */
#include "game/traps/PeriodicTrap.h"

#include "engine/core/World.h"
#include "game/enemies/EnemyAI.h"
#include "game/traps/TrapHurt.h"

namespace game {

namespace {
// A template because each table is typed on its own kind, while these fields sit in the common
// base.
template <class T> void DeclareCycleFields(engine::FieldTable<T>& table) {
    table.Field("TrapDamage", &T::TrapDamage)
        .Field("delayBeforeTrigger", &T::delayBeforeTrigger)
        .Field("delayBetweenTrigger", &T::delayBetweenTrigger)
        .Field("triggerDelay", &T::triggerDelay)
        .Field("activated", &T::activated);
}
} // namespace

TrapState PeriodicTrap::CurrentTrapState() const {
    // The start delay already counts as running, so a trap waiting for its first strike reports by
    // its volume and not as off.
    if (!cycleRunning_) return TrapState::off;
    const engine::Collider* volume = Kind().volume;
    return volume && volume->Enabled() ? TrapState::armed : TrapState::resting;
}

engine::Sequence PeriodicTrap::TriggerTrap() {
    cycleRunning_ = true;
    const Strike kind = Kind();
    co_await engine::WaitSeconds(kind.randomStart ? Dice().Range(0.0f, delayBeforeTrigger)
                                                  : delayBeforeTrigger);
    // Read once per round: clearing `activated` during a strike still lets the volume be disarmed
    // and the rest run out before the trap reports off.
    while (activated) {
        // Both flips toggle instead of setting a value, so the volume has to be disabled when the
        // loop begins; otherwise it would be armed through the rest and off during the strike.
        InvertVolume();
        const Strike strike = Kind();
        PlayTrapClip(*this, TrapAudio.Get(), *strike.clip);
        if (strike.animator) strike.animator->SetTrigger(strike.animatorTrigger);
        co_await engine::WaitSeconds(triggerDelay);
        InvertVolume();
        // With the wall fire's defaults, 0.1 s armed and 3 s of rest, strikes come about 3.1 s
        // apart.
        co_await engine::WaitSeconds(delayBetweenTrigger);
    }
    cycleRunning_ = false;
}

void PeriodicTrap::OnDisable() {
    // Switching the trap off ends its cycle where it stands; a volume left armed would hurt for
    // good once the trap is switched on again, or strike out of step with a fresh cycle.
    cycleRunning_ = false;
    if (engine::Collider* volume = Kind().volume; volume && volume->Enabled()) volume->SetEnabled(false);
}

void PeriodicTrap::InvertVolume() {
    if (engine::Collider* volume = Kind().volume) volume->SetEnabled(!volume->Enabled());
}

// ---- the four kinds -------------------------------------------------------------------------------

void FireTrap::DeclareFields(engine::FieldTable<FireTrap>& table) {
    DeclareCycleFields(table);
    table.Field("TrapCollider", &FireTrap::TrapCollider)
        .Field("FireAnimator", &FireTrap::FireAnimator)
        .Field("Flames", &FireTrap::Flames);
}

void FireTrap::OnEnable() {
    if (FireAnimator) FireAnimator->Play("Fire");
    StartSequence(TriggerTrap());
}

void FireTrap::OnDisable() {
    PeriodicTrap::OnDisable();
    if (FireAnimator) FireAnimator->Play("Fire");
}

void FloorFireTrap::DeclareFields(engine::FieldTable<FloorFireTrap>& table) {
    DeclareCycleFields(table);
    table.Field("CrushCollider", &FloorFireTrap::CrushCollider)
        .Field("FireAnimator", &FloorFireTrap::FireAnimator)
        .Field("Flames", &FloorFireTrap::Flames);
}

void FloorFireTrap::Start() {
    // Fetched before the cycle starts, since the strikes play through this source.
    FetchAudio();
    StartSequence(TriggerTrap());
}

void FloorSpikesTrap::DeclareFields(engine::FieldTable<FloorSpikesTrap>& table) {
    DeclareCycleFields(table);
    table.Field("CrushCollider", &FloorSpikesTrap::CrushCollider)
        .Field("SpikesAnimator", &FloorSpikesTrap::SpikesAnimator)
        .Field("Spikes", &FloorSpikesTrap::Spikes);
}

void FloorSpikesTrap::Start() {
    FetchAudio();
    StartSequence(TriggerTrap());
}

void SawTrap::DeclareFields(engine::FieldTable<SawTrap>& table) {
    DeclareCycleFields(table);
    table.Field("TrapCollider", &SawTrap::TrapCollider)
        .Field("SawAnimator", &SawTrap::SawAnimator)
        .Field("Saw", &SawTrap::Saw);
}

void SawTrap::Start() {
    FetchAudio();
    StartSequence(TriggerTrap());
}

} // namespace game
