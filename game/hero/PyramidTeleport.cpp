/*
 * Runs a delayed jump for each enabled target that test finds. The lock is taken inside Teleport,
 * so when no target is enabled the hero is never locked.
 */
#include "game/hero/PyramidTeleport.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/hero/GridCrawlerController.h"

namespace game {

void PyramidTeleport::Start() {
    Hero = world().FindWithTag("Hero");
}

void PyramidTeleport::test() {
    // Cleared first so that repeated uses don't pile up old targets.
    Targets.clear();
    for (engine::GameObject* target : world().FindObjectsWithTag(targetTag_)) {
        Targets.emplace_back(target);
        const auto* collider = target->GetComponent<engine::Collider>();
        if (collider && collider->Enabled()) StartSequence(Teleport(target));
    }
}

engine::Sequence PyramidTeleport::Teleport(engine::Ref<engine::GameObject> target) {
    if (GridCrawlerController::Instance) GridCrawlerController::Instance->SetLocked();
    co_await engine::WaitSeconds(Delay);
    if (Hero && target) {
        // The hero keeps his standing height: the target marks a cell, not a height.
        const engine::Vector3 to = target->transform().Position();
        Hero->transform().SetPosition({to.x, Hero->transform().Position().y, to.z});
    }
    // Written to the static state outside the check above, so the lock ends even if the hero or
    // the target has gone during the wait.
    GridCrawlerController::moveState = GridCrawlerController::moveStateIdle;
    if (GridCrawlerController::Instance) GridCrawlerController::Instance->CheckMapTile();
}

} // namespace game
