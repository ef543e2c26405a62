#pragma once
// What the bot plans before it plays: the goals in the order the route solver walks them (what to
// take or work, and each way down into another level), and its own shortest walks on the cells.

#include "game/content/LevelModel.h"
#include "game/content/LevelSolver.h"

#include <functional>
#include <string>
#include <vector>

namespace playbot {

struct Goal {
    int thing = -1;         // the model's thing; -1 for a way down found only in the route
    std::string label;      // "item 3", "copper key door", "way down"
    std::string object;     // the thing's object path, to click; empty when there is none
    game::ThingKind kind = game::ThingKind::Pickup;
    int level = -1;
    std::vector<int> cells; // where the goal is reached: its click cells and its own cell (a chest's: the cell before it)
    bool click = false;     // reached by a click from one of `cells`, rather than by standing there
};

// A thing of the model as a goal: where it is reached and whether it is clicked there.
Goal GoalOf(const game::LevelModel& model, int thing);

// The solver's goals along its route from the start, with the step into each other level (a
// stairs or a drop) as a goal of its own.
std::vector<Goal> PlanGoals(const game::LevelModel& model, const game::Solution& solution);

// The shortest walk (cell indices, `from` first) from `from` to the nearest of `goals`, stepping
// over open cells of one level where no wall stops the step; a step a thing blocks (a door) is
// taken only when `passable(thing)` says so. Empty when none of the goals can be reached.
std::vector<int> FindPath(const game::LevelModel& model, int from, const std::vector<int>& goals,
                          const std::function<bool(int thing)>& passable);

// The heading (0 north, 1 east, 2 south, 3 west) of the step between two neighbouring cells, or
// -1 when they are not neighbours.
int StepHeading(const game::LevelModel& model, int from, int to);

} // namespace playbot
