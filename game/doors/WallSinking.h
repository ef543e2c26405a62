#pragma once
// The sinking of a wall into the floor, shared by the lever puzzle and the wall with the hidden
// button: where the wall stands at start-up and where it ends, `distance` down along its own
// down axis (as local positions, so a wall in a turned room sinks just the same), and the motion.

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace game {

class WallSinking {
public:
    // Start-up: a wall restored as sunk stands at its end at once.
    void Start(const engine::Ref<engine::GameObject>& wall, float distance, bool sunk);
    // `co_await` it: the wall from where it stood to its end over `seconds`.
    auto Sink(float seconds) {
        return engine::Tween(seconds, [this](float fraction) { Place(fraction); });
    }

private:
    void Place(float fraction);
    engine::Ref<engine::GameObject> wall_;
    engine::Vector3 start_{}, end_{};
};

} // namespace game
