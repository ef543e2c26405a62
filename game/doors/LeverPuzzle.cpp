/*
 * Flips a lever for each press that reaches one, then compares the four states with the single
 * combination that sinks the wall. Update passes control to TryWall, which starts MoveWall and
 * sets wallMoved at once, so the sequence starts only once. Start has to run first: it finds the
 * camera for the press ray and prepares the sinking that MoveWall later waits on.
 */
#include "game/doors/LeverPuzzle.h"

#include "engine/core/World.h"
#include "game/ambient/Shaker.h"
#include "game/audio/AudioManager.h"
#include "game/condition/XPSystem.h"
#include "game/world/ClickTest.h"

#include <fmt/format.h>
#include <iterator>

namespace game {

void LeverPuzzle::DeclareFields(engine::FieldTable<LeverPuzzle>& table) {
    table.Field("wallTransform", &LeverPuzzle::wallTransform)
        .Field("animator1", &LeverPuzzle::animator1)
        .Field("animator2", &LeverPuzzle::animator2)
        .Field("animator3", &LeverPuzzle::animator3)
        .Field("animator4", &LeverPuzzle::animator4)
        .Field("ButtonCollider1", &LeverPuzzle::ButtonCollider1)
        .Field("ButtonCollider2", &LeverPuzzle::ButtonCollider2)
        .Field("ButtonCollider3", &LeverPuzzle::ButtonCollider3)
        .Field("ButtonCollider4", &LeverPuzzle::ButtonCollider4)
        .Field("delayBeforeMove", &LeverPuzzle::delayBeforeMove)
        .Field("distanceToMove", &LeverPuzzle::distanceToMove)
        .Field("timeDuringMoving", &LeverPuzzle::timeDuringMoving)
        .Field("DistanceToButton", &LeverPuzzle::DistanceToButton)
        .Field("HeroXP", &LeverPuzzle::HeroXP)
        .Field("wallMoved", &LeverPuzzle::wallMoved);
}

void LeverPuzzle::Start() {
    cam = engine::Camera::Main(world());
    // A wallMoved restored from a save is passed along here, since MoveWall will not run again for
    // that wall.
    sinking_.Start(wallTransform, distanceToMove, wallMoved);
}

void LeverPuzzle::Update() {
    const std::optional<engine::Ray> ray = DungeonPressRay(world(), cam.Get());
    if (!ray) return;
    const engine::Ref<engine::Collider>* levers[] = {&ButtonCollider1, &ButtonCollider2, &ButtonCollider3,
                                                     &ButtonCollider4};
    engine::Animator* animators[] = {animator1.Get(), animator2.Get(), animator3.Get(), animator4.Get()};
    // The levers are tried in order and the loop ends at the first one hit, so a press throws one
    // lever at most.
    for (std::size_t lever = 0; lever < std::size(levers); ++lever) {
        if (!RayHits(*ray, levers[lever]->Get(), DistanceToButton)) continue;
        // The state shows the throw from where the lever stood: on to off, off to on.
        if (animators[lever])
            animators[lever]->Play(fmt::format("Lever{}{}", lever + 1, leverOn[lever] ? "On" : "Off"));
        // Flipped only after the animation's name was built from the old state: lever 2 standing
        // off plays "Lever2Off" and is on afterwards.
        leverOn[lever] = !leverOn[lever];
        if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Lever");
        break;
    }
    // Once the wall has moved the levers can still be thrown, but their states are no longer
    // compared.
    if (!wallMoved) TryWall();
}

void LeverPuzzle::TryWall() {
    // From all off, throwing levers 1, 3 and 4 once each in any order solves it; a throw of lever
    // 2 has to be undone by a second one.
    if (leverOn[0] && !leverOn[1] && leverOn[2] && leverOn[3]) {
        StartSequence(MoveWall());
        // Set while the wall still waits to move, so presses during the delay and the sinking
        // cannot start it, or grant its experience, twice.
        wallMoved = true;
    }
}

engine::Sequence LeverPuzzle::MoveWall() {
    co_await engine::WaitSeconds(delayBeforeMove);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("MovingWall");
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
    co_await sinking_.Sink(timeDuringMoving);
    if (Shaker::Instance) Shaker::Instance->Shake(0.5f, 0.03f);
}

} // namespace game
