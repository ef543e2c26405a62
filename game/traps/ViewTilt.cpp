/*
 * Turns the camera by reading its angles once and then writing an interpolated pose at every tween
 * step, so any other rotation set on the camera meanwhile is overwritten.
 */
#include "game/traps/ViewTilt.h"

#include "engine/core/Tween.h"

namespace game {

engine::Sequence TiltView(engine::Ref<engine::GameObject> camera, float degrees, float duration) {
    if (!camera) co_return;
    const engine::Vector3 start = camera->transform().EulerAngles();
    const engine::Vector3 goal = start + engine::Vector3(degrees, 0, 0);
    co_await engine::Tween(duration, [camera, start, goal](float fraction) {
        if (!camera) return false;
        camera->transform().SetEulerAngles(engine::Lerp(start, goal, fraction));
        return true;
    });
}

} // namespace game
