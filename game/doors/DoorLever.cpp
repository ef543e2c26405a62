/*
 * Answers a click on either of the lever's two colliders with its animation, its sound and a
 * toggle of the door; a click that misses both does nothing.
 */
#include "game/doors/DoorLever.h"

#include "game/audio/AudioManager.h"
#include "game/world/ClickTest.h"

namespace game {

void DoorLever::Pressed(const engine::Ray& ray) {
    if (!RayHits(ray, ButtonCollider1.Get(), DistanceToButton) &&
        !RayHits(ray, ButtonCollider2.Get(), DistanceToButton, false))
        return;
    if (animator) animator->Play("Lever");
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Lever");
    Toggle();
}

} // namespace game
