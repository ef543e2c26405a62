#pragma once
// What the bot plans before it plays: the goals in the order the route solver walks them (what to
// take or work, and each way down into another level), and its own shortest walks on the cells.

#include "game/content/LevelModel.h"
#include "game/content/LevelSolver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace playbot {

struct Goal {
    game::RouteAction::Kind action = game::RouteAction::Kind::Work; // what is done there
    int thing = -1;         // the model's thing; -1 for a step or shove onto a bare cell
    std::string label;      // "item 3", "copper key door", "plate 5", "stairs"
    std::string object;     // the thing's object path, to click; empty when there is none
    game::ThingKind kind = game::ThingKind::Pickup;
    int level = -1;
    std::vector<int> cells; // where it is done: a thing's click cells and its own cell (a chest's: the cell before it), else the walk's end
    std::vector<int> walk;  // the solver's walk there, from where the goal before left the hero (empty: the bot plans its own)
    int onto = -1;          // a step's or shove's cell ahead; where a pyramid device sets the hero
    int item = 0;           // the item used: a pyramid device
    bool click = false;     // worked by a click from one of `cells`, rather than by standing there
};

// A thing of the model as a goal to take or work: where it is reached and whether it is clicked there.
Goal GoalOf(const game::LevelModel& model, int thing);

// What the solver's route does from the start, in its order: each thing taken or worked, each
// plate, stairs, teleporter or drop stepped onto, each boulder shoved, each key spent and device
// used, with the solver's walk to it.
std::vector<Goal> PlanGoals(const game::LevelModel& model, const game::Solution& solution);

// The shortest walk (cell indices, `from` first) from `from` to the nearest of `goals`, stepping
// over open cells of one level where no wall stops the step; a step a thing blocks (a door) is
// taken only when `passable(thing)` says so. Empty when none of the goals can be reached.
// With `avoid`, a cell it marks is stepped on only as the walk's end.
std::vector<int> FindPath(const game::LevelModel& model, int from, const std::vector<int>& goals,
                          const std::function<bool(int thing)>& passable, const std::vector<std::uint8_t>* avoid = nullptr);

// Per cell index: something there acts on the hero stepping in (a plate, a teleporter, stairs, a
// drop, a rock fall, the ending), so a walk of the bot's own does not cross it on the way.
std::vector<std::uint8_t> SteppedCells(const game::LevelModel& model);

// The heading (0 north, 1 east, 2 south, 3 west) of the step between two neighbouring cells, or
// -1 when they are not neighbours.
int StepHeading(const game::LevelModel& model, int from, int to);

} // namespace playbot
