/*
 * Turns an entry into the hurt volume into one hit, through sequences that finish without waiting.
 */
#include "game/traps/StrikingTrap.h"

#include "game/traps/TrapHurt.h"

namespace game {

void StrikingTrap::TriggerEnter(engine::Collider&) {
    StartSequence(HeroHurt(TrapDamage));
}

void StrikingTrap::TriggerEnemyEnter(engine::Collider& other) {
    StartSequence(EnemyHurt(TrapDamage, &other));
}

engine::Sequence StrikingTrap::HeroHurt(float Damage) {
    HurtHero(Damage);
    co_return;
}

engine::Sequence StrikingTrap::EnemyHurt(float, engine::Ref<engine::Collider> t) {
    // FireStrike() is asked at the hit, so the derived trap decides its element.
    if (EnemyAI* enemy = EnemyBehind(t)) HurtEnemy(*enemy, TrapDamage, FireStrike());
    co_return;
}

} // namespace game
