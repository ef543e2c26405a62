/*
 * Fills the object with sprites that each fly on their own. Start makes them at once or spread
 * over time, and CreateSprite hangs each one under the swarm and starts a Fly sequence for it.
 * Positions are local to the swarm, so moving the swarm carries the whole cloud along. The sprites
 * share the swarm's settings but keep their own leg and facing inside their sequence.
 */
#include "game/enemies/Swarm.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::Vector3;

void Swarm::DeclareFields(engine::FieldTable<Swarm>& table) {
    table.Field("MaxRadius", &Swarm::MaxRadius)
        .Field("Speed", &Swarm::Speed)
        .Field("SwarmAmount", &Swarm::SwarmAmount)
        .Field("SwarmPrefab", &Swarm::SwarmPrefab)
        .Field("FlipSprite", &Swarm::FlipSprite)
        .Field("InitiateFromCenter", &Swarm::InitiateFromCenter)
        .Field("InitiateWithDelay", &Swarm::InitiateWithDelay)
        .Field("Delay", &Swarm::Delay)
        .Field("VariableSpeed", &Swarm::VariableSpeed);
}

void Swarm::Start() {
    if (InitiateWithDelay) {
        StartSequence(CreateSwarm());
        return;
    }
    for (int i = 0; i < SwarmAmount; ++i)
        if (!CreateSprite()) return;
}

engine::Sequence Swarm::CreateSwarm() {
    for (int i = 0; i < SwarmAmount; ++i) {
        // The waits add up: 30 sprites with a Delay of 0.1 take up to 3 seconds to appear.
        co_await engine::WaitSeconds(Dice().Range(0.0f, Delay));
        if (!CreateSprite()) co_return;
    }
}

bool Swarm::CreateSprite() {
    // A missing template is logged by the engine once here, not once for every sprite.
    engine::GameObject* sprite =
        world().Instantiate(SwarmPrefab, transform().Position(), transform().Rotation(), &gameObject());
    if (!sprite) return false;
    // Clears any turn against the parent, so the sprite faces squarely out of the plane it flies
    // in.
    sprite->transform().SetLocalRotation(engine::Identity());
    StartSequence(Fly(sprite));
    return true;
}

Vector3 Swarm::PointInDisc() {
    const engine::Vector2 point = Dice().InsideUnitCircle() * MaxRadius;
    return {point.x, point.y, 0};
}

// Runs until its sprite is gone, flying one leg for each pass of the loop.
engine::Sequence Swarm::Fly(engine::Ref<engine::GameObject> sprite) {
    Vector3 start = InitiateFromCenter ? Vector3{0, 0, 0} : PointInDisc();
    sprite->transform().SetLocalPosition(start);
    engine::SpriteRenderer* look = sprite->GetComponentInChildren<engine::SpriteRenderer>(true);
    Vector3 lastCentre = transform().Position();
    while (sprite) {
        const Vector3 end = PointInDisc();
        // With VariableSpeed a leg from (3, 0) to (-3, 0) at Speed 3 counts 3 units and lasts 1
        // second, though it covers 6; otherwise it lasts 2.
        const float length = glm::distance(VariableSpeed ? Vector3{0, 0, 0} : start, end);
        const float duration = Speed > 0 ? length / static_cast<float>(Speed) : 0;
        co_await engine::Tween(duration, [&](float fraction) {
            // The sprite may be destroyed in the middle of a leg, so it is tested before each use.
            if (!sprite) return false;
            const Vector3 before = sprite->transform().LocalPosition();
            const Vector3 now = engine::Lerp(start, end, fraction);
            sprite->transform().SetLocalPosition(now);
            if (FlipSprite && look) {
                // A swarm carried along turns its sprites the way it goes.
                const Vector3 centre = transform().Position();
                // The swarm's own sideways movement comes first; the sprite's step decides only
                // when the centre's x has not changed.
                const float moved = centre.x != lastCentre.x ? centre.x - lastCentre.x : now.x - before.x;
                look->flipX = moved >= 0;
                lastCentre = centre;
            }
            return true;
        });
        start = end;
        // Gives up at least a frame per leg, so legs of zero duration cannot keep the loop
        // spinning within one frame.
        co_await engine::NextFrame();
    }
}

} // namespace game
