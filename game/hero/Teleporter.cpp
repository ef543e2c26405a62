/*
 * Moves the hero in the middle of a lock that spans two waits of Delay, 0.8 s in total at the
 * default. The unlock sits outside the target check, so a teleporter without a target still frees
 * him.
 */
#include "game/hero/Teleporter.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/hero/GridCrawlerController.h"

namespace game {

namespace {
constexpr double kFlashSeconds = 1;
}

void Teleporter::Start() {
    Hero = world().FindWithTag("Hero");
}

void Teleporter::TriggerEnter(engine::Collider&) {
    StartSequence(Teleport());
}

engine::Sequence Teleporter::Teleport() {
    if (GridCrawlerController::Instance) GridCrawlerController::Instance->SetLocked();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Teleporter");
    co_await engine::WaitSeconds(Delay);
    if (Hero && Target) {
        // Takes the target's full position, height included, unlike the pyramids.
        Hero->transform().SetPosition(Target->transform().Position());
        // An empty prefab name means no flash. Its removal is scheduled rather than awaited, so it
        // doesn't hold up the unlock.
        if (!flashPrefab.empty())
            if (engine::GameObject* flash = world().Instantiate(flashPrefab, Target->transform().Position(),
                                                                Target->transform().Rotation()))
                world().Destroy(flash, kFlashSeconds);
    }
    co_await engine::WaitSeconds(Delay);
    if (GridCrawlerController::Instance) {
        GridCrawlerController::Instance->SetIdle();
        GridCrawlerController::Instance->CheckMapTile();
    }
    co_await engine::NextFrame();
}

} // namespace game
