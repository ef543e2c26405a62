#pragma once
// A thing the hero shoves ahead of him when he steps into its cell (a boulder): it rolls on one
// step the same way, or refuses, and then the hero bumps into it as into a wall.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Pushable : public engine::Component {
public:
    // Starts the thing moving by `step` over `seconds`; false, and nothing moves, when its way on
    // is blocked or it is still rolling from the last push.
    virtual bool Push(const engine::Vector3& step, float seconds) = 0;
};

} // namespace game
