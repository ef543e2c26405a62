#pragma once
// Walking to a goal on the level's cells with the movement keys: plans the walk, turns and steps,
// opens a key door in the way by its keyhole, and lets the survival hooks act between steps.

#include "tools/playbot/Planner.h"
#include "tools/playbot/Player.h"

#include <set>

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
    Walker(Player& player, Survival& survival) : player_(player), survival_(survival) {}

    // Walks until the hero stands where the goal is reached (or, for a way on, on another level).
    // True there or once the run is finished; false when stuck or dead.
    bool WalkTo(const Goal& goal, bool mayRunErrands);
    // A thing that was worked (a door opened, a boulder shoved) no longer blocks the walks planned.
    void MarkWorked(int thing) { worked_.insert(thing); }
    // Whether a walk may step where `thing` blocks; with `strict` false every blocker is passed.
    bool Passable(int thing, bool strict) const;
    bool AtGoal(const Goal& goal, int cell) const;

private:
    Player& player_;
    Survival& survival_;
    std::set<int> worked_;
};

} // namespace playbot
