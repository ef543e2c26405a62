/*
 * Runs a door's opening and closing as sequences. TryOpen and TryClose start one only when the
 * state allows, and OpenDoor carries on into CloseDoor by itself unless the door stays open.
 */
#include "game/doors/SelfClosingDoor.h"

#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyAI.h"
#include "game/triggers/CollidableHero.h"

namespace game {

bool OpensDoors(const engine::Collider& enemy) {
    if (!enemy.gameObject().CompareTag("Enemy")) return false;
    const EnemyAI* ai = enemy.gameObject().GetComponent<EnemyAI>();
    return ai && ai->IQ;
}

template <class Base> void SelfClosingDoor<Base>::TryOpen() {
    // `opening_` also runs through the automatic closing, because OpenDoor awaits CloseDoor; a new
    // opening has to wait for the whole cycle.
    if (doorOpen || doorOpening || opening_.IsRunning()) return;
    opening_ = this->StartSequence(OpenDoor());
}

template <class Base> void SelfClosingDoor<Base>::TryClose() {
    if (!doorOpen || closing_.IsRunning()) return;
    closing_ = this->StartSequence(CloseDoor());
}

template <class Base> engine::Sequence SelfClosingDoor<Base>::OpenDoor() {
    BeforeOpening();
    co_await engine::WaitSeconds(delayBeforeOpen);
    PlayOnDoor(DoorOpen);
    doorOpening = true;
    co_await MoveLeaves(true);
    SetBlocking(false);
    doorOpening = false;
    doorOpen = true;
    Opened();
    if (stayOpen) co_return;
    co_await engine::WaitSeconds(delayBeforeClose);
    co_await CloseDoor();
}

template <class Base> engine::Sequence SelfClosingDoor<Base>::CloseDoor() {
    SetBlocking(true);
    PlayOnDoor(DoorClose);
    if (alsoAnnouncesClosing_ && AudioManager::Instance) AudioManager::Instance->PlaySound2D("DoorClose");
    co_await MoveLeaves(false);
    doorOpen = false;
    Closed();
}

// The member bodies are in this source file, so a door on another Base needs its own line here to
// link.
template class SelfClosingDoor<CollidableHeroAndEnemy>;
template class SelfClosingDoor<CollidableHero>;
template class SelfClosingDoor<engine::Component>;

} // namespace game
