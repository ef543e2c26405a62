/*
 * Lets one press of the hidden button sink the wall. Update looks for the press, shows the button
 * pressed and starts MoveWall, which waits, sinks the wall, shakes and lets the button up again.
 * The flag wallMoved ties them together: it is set at the press, not at the end of the motion, and
 * from then on Update does nothing.
 */
#include "game/doors/MovingWall.h"

#include "engine/core/World.h"
#include "game/ambient/Shaker.h"
#include "game/audio/AudioManager.h"
#include "game/world/ClickTest.h"

namespace game {

void MovingWall::DeclareFields(engine::FieldTable<MovingWall>& table) {
    table.Field("wallTransform", &MovingWall::wallTransform)
        .Field("HiddenButtonWall", &MovingWall::HiddenButtonWall)
        .Field("Textures", &MovingWall::Textures)
        .Field("ButtonCollider1", &MovingWall::ButtonCollider1)
        .Field("DistanceToButton", &MovingWall::DistanceToButton)
        .Field("delayBeforeMove", &MovingWall::delayBeforeMove)
        .Field("distanceToMove", &MovingWall::distanceToMove)
        .Field("timeDuringMoving", &MovingWall::timeDuringMoving)
        .Field("wallMoved", &MovingWall::wallMoved);
}

void MovingWall::Start() {
    if (HiddenButtonWall) HiddenButtonRenderer = HiddenButtonWall->GetComponent<engine::MeshRenderer>();
    cam = engine::Camera::Main(world());
    sinking_.Start(wallTransform, distanceToMove, wallMoved);
}

void MovingWall::Update() {
    if (wallMoved) return;
    const std::optional<engine::Ray> ray = DungeonPressRay(world(), cam.Get());
    // With no press this frame the ray is empty, so that test must come before the ray is used.
    if (!ray || !RayHits(*ray, ButtonCollider1.Get(), DistanceToButton, false)) return;
    ShowButton(1);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Button");
    StartSequence(MoveWall());
    wallMoved = true;
}

engine::Sequence MovingWall::MoveWall() {
    co_await engine::WaitSeconds(delayBeforeMove);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("MovingWall");
    co_await sinking_.Sink(timeDuringMoving);
    if (Shaker::Instance) Shaker::Instance->Shake(0.5f, 0.03f);
    // The button stays pressed through the delay and the whole descent, about 4 seconds with the
    // default 1 and 3.
    ShowButton(0);
}

// A missing renderer or a short list leaves the button's look unchanged: with one texture, index 1
// is skipped and index 0 still works.
void MovingWall::ShowButton(std::size_t texture) {
    if (HiddenButtonRenderer && texture < Textures.size())
        HiddenButtonRenderer->material.texture = Textures[texture];
}

} // namespace game
