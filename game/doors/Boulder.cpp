#include "game/doors/Boulder.h"

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
template <int Axis> float SavedAxis(const Boulder& boulder) {
    return boulder.RestingPlace()[Axis];
}
template <int Axis> void LoadAxis(Boulder& boulder, float value) {
    engine::Vector3 place = boulder.transform().LocalPosition();
    place[Axis] = value;
    boulder.transform().SetLocalPosition(place);
}
} // namespace

// The local position of the cell it lies on, or rolls to: a boulder saved mid-roll comes back on
// that cell, not between two.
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
    // Rolled in the parent's space, as the save keeps it.
    const engine::Transform* parent = transform().Parent();
    rolling_ = true;
    rollFrom_ = transform().LocalPosition();
    rollTo_ = rollFrom_ + (parent ? glm::inverse(parent->Rotation()) * step : step);
    StartSequence(Roll(seconds));
    return true;
}

engine::Vector3 Boulder::RestingPlace() const {
    return rolling_ ? rollTo_ : transform().LocalPosition();
}

engine::Sequence Boulder::Roll(float seconds) {
    co_await engine::Tween(seconds, [this](float fraction) {
        transform().SetLocalPosition(engine::Lerp(rollFrom_, rollTo_, fraction));
    });
    rolling_ = false;
}

} // namespace game
