#pragma once
// Walking to a goal on the level's cells with the movement keys: plans the walk, turns and steps,
// opens a key door in the way by its keyhole, and lets the survival hooks act between steps.

#include "tools/playbot/Planner.h"
#include "tools/playbot/Player.h"

#include <cstdint>
#include <set>
#include <vector>

namespace playbot {

class Survival;

// One walk to a goal, as the hooks see it.
struct Walk {
    const Goal& goal;
    bool mayRunErrands = true; // errands (pickups on the way) may interrupt it
    int strikes = 0;           // blows struck on this walk
};

class Walker {
public:
    Walker(Player& player, Survival& survival);

    // Walks until the hero stands where the goal is done, along the goal's walk where it has one
    // (back onto it by the shortest way when he is off it). True there or once the run is
    // finished; false when stuck or dead.
    bool WalkTo(const Goal& goal, bool mayRunErrands);
    // Steps from where he stands onto the goal's `onto` (a plate, stairs, a teleporter, or a
    // boulder's cell, shoving it), striking what stands in the way, and waits until he stands
    // again. False when it cannot be done.
    bool StepOnto(const Goal& goal);
    // A thing that was worked (a door opened, a boulder shoved) no longer blocks the walks planned.
    void MarkWorked(int thing) { worked_.insert(thing); }
    // Whether a walk may step where `thing` blocks; with `strict` false every blocker is passed.
    bool Passable(int thing, bool strict) const;
    bool AtGoal(const Goal& goal, int cell) const;
    // Per cell: stepping there acts (a plate, teleporter, stairs, pit, rock fall, the ending).
    const std::vector<std::uint8_t>& Stepped() const { return stepped_; }

private:
    // After the `tries`th step that did not move the hero and no enemy stood in the way.
    void StrikeOrWait(int tries);

    Player& player_;
    Survival& survival_;
    std::set<int> worked_;
    std::vector<std::uint8_t> stepped_; // the cells the bot's own walks do not cross
    std::vector<std::uint8_t> hurts_;   // the cells of traps
};

} // namespace playbot
