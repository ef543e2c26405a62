/*
 * Starts a separate short sequence for each entry into the volume, so several victims can be
 * shocked at overlapping times. The hero and enemies take different paths because only the enemy's
 * hit is delayed.
 */
#include "game/traps/ElectricField.h"

#include "game/enemies/EnemyAI.h"
#include "game/traps/TrapHurt.h"

namespace game {

namespace {
constexpr double kBuzzToDamage = 0.3;
constexpr double kAfterDamage = 0.3;
} // namespace

void ElectricField::TriggerEnter(engine::Collider&) {
    StartSequence(HeroHurt(TrapDamage));
}

void ElectricField::TriggerEnemyEnter(engine::Collider& other) {
    StartSequence(EnemyHurt(TrapDamage, &other));
}

engine::Sequence ElectricField::HeroHurt(float Damage) {
    PlayTrapSound("Buzz");
    HurtHero(Damage);
    co_await engine::NextFrame();
}

engine::Sequence ElectricField::EnemyHurt(float, engine::Ref<engine::Collider> t) {
    PlayTrapSound("Buzz");
    co_await engine::WaitSeconds(kBuzzToDamage);
    // The enemy is looked up after the wait, not before, so one that is gone by then is simply not
    // hit.
    if (EnemyAI* enemy = EnemyBehind(t)) HurtEnemy(*enemy, TrapDamage, /*fireHit=*/false, /*airHit=*/true);
    co_await engine::WaitSeconds(kAfterDamage);
}

} // namespace game
