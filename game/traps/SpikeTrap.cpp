/*
 * Shows and sounds the strike at once on entry, then lands the damage from a sequence that waits
 * 0.3 s.
 */
#include "game/traps/SpikeTrap.h"

#include "game/traps/TrapHurt.h"

namespace game {

namespace {
constexpr double kStrikeToDamage = 0.3;
}

void SpikeTrap::TriggerEnter(engine::Collider&) {
    Strike();
    StartSequence(HeroHurt(TrapDamage));
}

void SpikeTrap::TriggerEnemyEnter(engine::Collider& other) {
    Strike();
    StartSequence(EnemyHurt(TrapDamage, &other));
}

void SpikeTrap::Strike() {
    if (animator) animator->Play("Spikes");
    PlayTrapClip(*this, SpikesAudio.Get(), Spikes);
}

engine::Sequence SpikeTrap::HeroHurt(float Damage) {
    co_await engine::WaitSeconds(kStrikeToDamage);
    HurtHero(Damage);
}

engine::Sequence SpikeTrap::EnemyHurt(float, engine::Ref<engine::Collider> t) {
    co_await engine::WaitSeconds(kStrikeToDamage);
    // The enemy is looked up after the wait, not before, because its collider may have gone
    // meanwhile; null then means no hit.
    if (EnemyAI* enemy = EnemyBehind(t)) HurtEnemy(*enemy, TrapDamage, false);
}

} // namespace game
