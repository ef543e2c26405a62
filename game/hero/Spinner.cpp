/*
 * Turns the hero around in one go between a lock and an unlock, then refreshes the map mark and
 * the compass from his new pose.
 */
#include "game/hero/Spinner.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/hero/CardinalPoints.h"
#include "game/hero/GridCrawlerController.h"

namespace game {

void Spinner::Start() {
    Hero = world().FindWithTag("Hero");
}

void Spinner::TriggerEnter(engine::Collider&) {
    StartSequence(Spin());
}

engine::Sequence Spinner::Spin() {
    auto& controller = GridCrawlerController::Instance;
    // Locking first cuts short a step still under way, which could otherwise go on moving him.
    if (controller) controller->SetLocked();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Spin");
    if (Hero) {
        engine::Transform& hero = Hero->transform();
        hero.SetPosition(transform().Position());
        const engine::Vector3 angles = hero.EulerAngles();
        // Only the heading changes: 90 becomes 270.
        hero.SetEulerAngles({angles.x, angles.y + 180, angles.z});
    }
    if (controller) {
        controller->SetIdle();
        controller->CheckMapTile();
    }
    if (CardinalPoints::Instance && Hero) CardinalPoints::Instance->NewDirection(Hero->transform());
    co_await engine::NextFrame();
}

} // namespace game
