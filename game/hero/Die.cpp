/*
 * Tips and rolls the camera away from wherever it points when the hero falls. dieAnim starts
 * DieAnim, which draws the two sides, tweens the camera's Euler angles and, once that is over,
 * asks the Shaker for the closing shake.
 */
#include "game/hero/Die.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/ambient/Shaker.h"

namespace game {

void Die::DeclareFields(engine::FieldTable<Die>& table) {
    table.Field("Camera", &Die::Camera)
        .Field("RotateX", &Die::RotateX)
        .Field("RotateY", &Die::RotateY)
        .Field("x", &Die::x)
        .Field("y", &Die::y);
}

void Die::Start() {
    if (!Camera) Camera = world().FindWithTag("MainCamera");
}

void Die::dieAnim() {
    StartSequence(DieAnim(kFallDuration));
}

engine::Sequence Die::DieAnim(float duration) {
    engine::Random& dice = Dice();
    RotateX = dice.Value() < 0.5f ? -kPitch : kPitch;
    RotateY = dice.Value() < 0.5f ? -kRoll : kRoll;
    if (!Camera) Camera = world().FindWithTag("MainCamera");
    if (Camera) {
        const engine::Vector3 from = Camera->transform().EulerAngles();
        // The tilt is added to the present angles and y is left alone, so the view keeps its
        // heading: from (0, 90, 0) with +30 and -45 drawn it ends at (30, 90, -45).
        const engine::Vector3 to{from.x + RotateX, from.y, from.z + RotateY};
        co_await engine::Tween(duration, [&](float fraction) {
            if (!Camera) return false;
            Camera->transform().SetEulerAngles(from + (to - from) * fraction);
            return true;
        });
        if (!Camera) co_return;
    }
    if (Shaker::Instance) Shaker::Instance->Shake(x, y);
}

} // namespace game
