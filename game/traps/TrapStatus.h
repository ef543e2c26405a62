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

// Every trap component answers this besides its own base. Each trap is on the list of traps from
// its making to its end, woken or not: a level's objects are inactive, and have never woken, while
// the hero has not been on it, and `state` still tells its traps without walking every object.
class TrapStatus {
public:
    TrapStatus();
    TrapStatus(const TrapStatus&) = delete;
    TrapStatus& operator=(const TrapStatus&) = delete;
    virtual ~TrapStatus();
    virtual TrapState CurrentTrapState() const = 0;

    // Every trap there is, in no particular order.
    static const std::vector<TrapStatus*>& All();

private:
    std::size_t listed_ = 0; // where this trap is on the list
};

struct TrapReport {
    std::string id; // the trap object's path below its level ("pit-hatch/Hole"), or its name
    TrapState state = TrapState::off;
};

// The traps of `world` whose objects stand within `cells` grid cells of `position` along both axes,
// sorted by id (traps of one id in the order of the object tree). A trap in a switched-off object
// (a lever's, a barrier switch's) reports off.
std::vector<TrapReport> TrapsNear(const engine::World& world, const engine::Vector3& position, int cells);

} // namespace game
