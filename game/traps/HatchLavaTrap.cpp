/*
 * Runs a burn loop for each entry, as a sequence that repeats while the shared Lava flag is set.
 * The enter handlers raise the flag before starting the loop, because the loop tests it first and
 * would otherwise end without a single hit. The exit handlers in the class clear it, and a loop
 * notices that at its next test.
 */
#include "game/traps/HatchLavaTrap.h"

#include "engine/physics/Collider.h"
#include "game/enemies/EnemyAI.h"
#include "game/inventory/InventoryManager.h"
#include "game/traps/TrapHurt.h"

namespace game {

namespace {
constexpr double kProtectedFizzEvery = 1;
constexpr double kBurnEvery = 0.3;
} // namespace

void HatchLavaTrap::TriggerEnter(engine::Collider&) {
    Lava = true;
    StartSequence(HeroHurt(TrapDamage));
}

void HatchLavaTrap::TriggerEnemyEnter(engine::Collider& other) {
    Lava = true;
    StartSequence(EnemyHurt(&other));
}

TrapState HatchLavaTrap::CurrentTrapState() const {
    const auto* volume = GetComponent<engine::Collider>();
    return volume && volume->Enabled() ? TrapState::armed : TrapState::resting;
}

engine::Sequence HatchLavaTrap::HeroHurt(float Damage) {
    // The flag is read before each pass, so a pass under way ends even after the step out.
    while (Lava) {
        keySuccess = InventoryManager::Instance &&
                     InventoryManager::Instance->CheckItemUsed(kLavaProtectionItem, false);
        // Protection is looked up anew on each pass, so a change counts from the next one.
        if (keySuccess) {
            co_await engine::WaitSeconds(kProtectedFizzEvery);
            PlayTrapSound("Fizz");
        } else {
            co_await engine::WaitSeconds(kBurnEvery);
            HurtHero(Damage);
        }
    }
}

engine::Sequence HatchLavaTrap::EnemyHurt(engine::Ref<engine::Collider> t) {
    while (Lava) {
        co_await engine::WaitSeconds(kBurnEvery);
        if (EnemyAI* enemy = EnemyBehind(t)) HurtEnemy(*enemy, TrapDamage, /*fireHit=*/true);
    }
}

} // namespace game
