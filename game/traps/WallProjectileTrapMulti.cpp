/*
 * Runs a firing loop between a start and a stop, with ProjectileActive as the state that both ends
 * share. A start volume sets the flag and launches the sequence; a stop volume, or Update once the
 * hero is out of range, clears it and ends the sequence. The interval is drawn once in Awake, so a
 * trap keeps its rhythm across restarts.
 */
#include "game/traps/WallProjectileTrapMulti.h"

#include "engine/core/World.h"
#include "game/save/SaveBinding.h"
#include "game/traps/WallProjectileTrap.h"

namespace game {

void WallProjectileTrapMulti::Awake() {
    DrawDelay();
}

void WallProjectileTrapMulti::Start() {
    Hero = world().FindWithTag("Hero");
}

void WallProjectileTrapMulti::DrawDelay() {
    Delay = Dice().Range(time1, time2);
}

void WallProjectileTrapMulti::Update() {
    if (!ProjectileActive || !Hero) return;
    if (glm::distance(transform().Position(), Hero->transform().Position()) > trapDistance) TriggerStop();
}

void WallProjectileTrapMulti::TriggerStart() {
    if (ProjectileActive) return;
    ProjectileActive = true;
    StartSequence(Projectile());
}

void WallProjectileTrapMulti::TriggerStop() {
    ProjectileActive = false;
    // Clearing the flag alone would not do: a loop still waiting would find it set again after a
    // quick restart and fire alongside the new one.
    StopAllSequences();
}

engine::Sequence WallProjectileTrapMulti::Projectile() {
    co_await engine::WaitSeconds(Delay * 0.25);
    while (ProjectileActive) {
        ShootTrapProjectile(world(), projectilePrefab, projectilePoint);
        co_await engine::WaitSeconds(Delay);
    }
}

void WallProjectileTrapMulti::BindSaveFields(SaveBinding<WallProjectileTrapMulti, TrapData>& bind) {
    bind.Field("ProjectileActive", &TrapData::ProjectileActive, &WallProjectileTrapMulti::ProjectileActive)
        .AfterLoad([](WallProjectileTrapMulti& trap) {
            // The load has already set the flag, so TriggerStart would return early; the loop is
            // started directly.
            if (trap.ProjectileActive) trap.StartSequence(trap.Projectile());
        });
}

void WallProjectileTrapMultiTrigger::OnTriggerEnter(engine::Collider&) {
    if (!trap) return;
    if (triggerStart)
        trap->TriggerStart();
    else
        trap->TriggerStop();
}

} // namespace game
