#include "game/doors/Boulder.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
template <int Axis> float SavedAxis(const Boulder& boulder) {
    return boulder.transform().LocalPosition()[Axis];
}
template <int Axis> void LoadAxis(Boulder& boulder, float value) {
    engine::Vector3 place = boulder.transform().LocalPosition();
    place[Axis] = value;
    boulder.transform().SetLocalPosition(place);
}
} // namespace

// The local position, so a boulder shoved and saved lies where it was left after a load.
void Boulder::BindSaveFields(SaveBinding<Boulder, BoulderData>& bind) {
    bind.Field("x", &BoulderData::x, SavedAxis<0>, LoadAxis<0>)
        .Field("y", &BoulderData::y, SavedAxis<1>, LoadAxis<1>)
        .Field("z", &BoulderData::z, SavedAxis<2>, LoadAxis<2>);
}

bool Boulder::Push(const engine::Vector3& step, float seconds) {
    const float length = glm::length(step);
    if (rolling_ || length <= 0) return false;
    // Only solid things stop it; the plates it rolls onto are trigger volumes.
    engine::RaycastHit hit;
    if (world().System<engine::Physics>().Raycast(transform().Position(), step / length, length, hit,
                                                  engine::kDefaultRaycastLayers, false))
        return false;
    rolling_ = true;
    StartSequence(Roll(transform().Position(), transform().Position() + step, seconds));
    return true;
}

engine::Sequence Boulder::Roll(engine::Vector3 from, engine::Vector3 to, float seconds) {
    co_await engine::Tween(
        seconds, [&](float fraction) { transform().SetPosition(engine::Lerp(from, to, fraction)); });
    rolling_ = false;
}

} // namespace game
