/*
 * Plays one of two scripted scenes as a sequence of walks, sounds and pauses, started by the first
 * trigger entry. Both scenes move through Walk, which keeps its end points in members, so only one
 * walk may run at a time. Each scene ends by parking the cat at blackHole.
 */
#include "game/story/Cat.h"

#include "engine/core/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/save/SaveBinding.h"

namespace game {

namespace {
void Meow() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Meow");
}
} // namespace

void Cat::TriggerEnter(engine::Collider&) {
    if (Activated) return;
    if (AnimSet == 1) StartSequence(ActivateCat1());
    if (AnimSet == 2) StartSequence(ActivateCat2());
    // Set as the scene starts, not when it ends, so a save made midway loads with the cat already
    // parked.
    Activated = true;
}

void Cat::PlayState(const char* state) {
    if (animator) animator->Play(state);
}

void Cat::Park() {
    transform().SetPosition(blackHole);
}

engine::Sequence Cat::Walk(const engine::Vector3& direction, float cells, float duration, const char* state) {
    startPosition = transform().Position();
    // With the default fields, scene 1's second walk covers 4 * 4 = 16 units in 3 * 4 = 12
    // seconds.
    endPosition = startPosition + direction * distanceToMove * cells;
    PlayState(state);
    co_await engine::Tween(duration, [this](float fraction) {
        moveComplete = fraction;
        transform().SetPosition(engine::Lerp(startPosition, endPosition, fraction));
    });
}

engine::Sequence Cat::ActivateCat1() {
    co_await Walk(transform().Right(), 1, timeDuringMove, "Cat-Walk");
    PlayState("Cat-Sitting");
    co_await engine::WaitSeconds(2);
    Meow();
    co_await engine::WaitSeconds(2);
    PlayState("Cat-Idle");
    co_await engine::WaitSeconds(4);
    // Four cells at the pace of one: four times as long.
    co_await Walk(transform().Right(), 4, timeDuringMove * 4, "Cat-Walk");
    Park();
    co_await engine::NextFrame();
}

engine::Sequence Cat::ActivateCat2() {
    co_await engine::WaitSeconds(2);
    Meow();
    co_await engine::WaitSeconds(1);
    PlayState("Cat-Idle");
    co_await engine::WaitSeconds(2);
    // Two cells in the time of one, so twice scene 1's pace.
    co_await Walk(transform().Forward(), 2, timeDuringMove, "Cat-Behind");
    Park();
    co_await engine::NextFrame();
}

void Cat::BindSaveFields(SaveBinding<Cat, CatData>& bind) {
    bind.Field("Activated", &CatData::Activated, &Cat::Activated).AfterLoad([](Cat& cat) {
        if (cat.Activated) cat.Park();
    });
}

} // namespace game
