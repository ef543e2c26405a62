/*
 * Works out a wall's standing and sunk positions once, then places it at any fraction between
 * them.
 */
#include "game/doors/WallSinking.h"

#include "engine/core/Math.h"

namespace game {

void WallSinking::Start(const engine::Ref<engine::GameObject>& wall, float distance, bool sunk) {
    wall_ = wall;
    if (!wall_) return;
    const engine::Transform& place = wall_->transform();
    const engine::Transform* parent = place.Parent();
    const engine::Vector3 down = -place.Up();
    start_ = place.LocalPosition();
    // `down` is a world direction but `end_` is a local position, so the parent's rotation is
    // taken out.
    end_ = start_ + distance * (parent ? glm::inverse(parent->Rotation()) * down : down);
    if (sunk) Place(1);
}

void WallSinking::Place(float fraction) {
    if (wall_) wall_->transform().SetLocalPosition(engine::Lerp(start_, end_, fraction));
}

} // namespace game
