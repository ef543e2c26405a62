#pragma once
// What a trap is doing right now, for the runner's `state` and the bots: armed (it hurts whoever
// steps into its volume, or a lit fuse), resting (between strikes, or waiting to be set off),
// moving (a pillar on its way, a fall or a jolt under way) or off (switched off, spent or never
// started).

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

enum class TrapState { armed, resting, moving, off };

const char* TrapStateName(TrapState state);

// Every trap component answers this besides its own base.
class TrapStatus {
public:
    virtual ~TrapStatus() = default;
    virtual TrapState CurrentTrapState() const = 0;
};

struct TrapReport {
    std::string id; // the trap object's path below its level ("pit-hatch/Hole"), or its name
    TrapState state = TrapState::off;
};

// The traps whose objects stand within `cells` grid cells of `position` along both axes, sorted by
// id. A trap in a switched-off object (a lever's, a barrier switch's) reports off.
std::vector<TrapReport> TrapsNear(const engine::World& world, const engine::Vector3& position, int cells);

} // namespace game
