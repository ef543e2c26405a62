#include "game/hero/PyramidTeleport.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/hero/GridCrawlerController.h"
#include "game/level/LevelCells.h"

namespace game {

void PyramidTeleport::Start() {
    Hero = world().FindWithTag("Hero");
}

void PyramidTeleport::test() {
    Targets.clear();
    // Only the marks of the level the hero stands on: every level's pair shares the two tags.
    const engine::GameObject* level = nullptr;
    if (Hero)
        if (const engine::Result<LevelCells::Cell> cell = FindOpenCell(world(), Hero->transform().Position()))
            level = &cell->level->LevelObject();
    for (engine::GameObject* target : world().FindObjectsWithTag(targetTag_)) {
        if (level && !target->IsChildOf(*level)) continue;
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
