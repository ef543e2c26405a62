/*
 * Toggles the door when a click hits either chain, testing the second only if the first is missed.
 */
#include "game/doors/DoorChain.h"

#include "game/audio/AudioManager.h"
#include "game/world/ClickTest.h"

namespace game {

void DoorChain::Pressed(const engine::Ray& ray) {
    engine::Animator* pulled = nullptr;
    if (RayHits(ray, ChainCollider1.Get(), DistanceToButton))
        pulled = ChainAnimator1.Get();
    else if (RayHits(ray, ChainCollider2.Get(), DistanceToButton, false))
        pulled = ChainAnimator2.Get();
    else
        return;
    // A chain without an animator still sounds and works the door.
    if (pulled) pulled->SetTrigger("Pull");
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("ChainLever");
    Toggle();
}

} // namespace game
