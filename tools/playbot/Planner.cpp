/*
 * Turns the solver's route into goals for the bot and finds walks between cells of the level
 * model. PlanGoals makes one goal from each route action that has a walk, using GoalOf where a
 * thing is to be worked and filling in the goal itself for steps, shoves and devices. FindPath
 * searches breadth first and can be told to keep off cells, flagged in the form SteppedCells
 * returns. Nothing here keeps state, and a cell is one index that also tells its level.
 */
#include "tools/playbot/Planner.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace playbot {

namespace {

// The kinds whose goals get `click` set. For the others Goals::Work sends a click only where it
// has a branch of its own for the kind.
bool ClickedFromBeside(game::ThingKind kind) {
    using game::ThingKind;
    return kind == ThingKind::Pickup || kind == ThingKind::MagicItem || kind == ThingKind::KeyDoor ||
           kind == ThingKind::HandDoor || kind == ThingKind::GemDoor || kind == ThingKind::SinkingWall;
}

} // namespace

Goal GoalOf(const game::LevelModel& model, int index) {
    const game::ModelThing& thing = model.things[static_cast<std::size_t>(index)];
    const int cell = model.CellIndex(thing.level, thing.column, thing.row);
    Goal goal;
    goal.thing = index;
    goal.label = thing.label;
    goal.object = thing.object;
    goal.kind = thing.kind;
    goal.level = thing.level;
    goal.cells = thing.clickCells;
    goal.click = ClickedFromBeside(thing.kind);
    // The thing's own cell joins the cells it can be clicked from, so standing on it counts as
    // arriving too.
    goal.cells.push_back(cell);
    return goal;
}

std::vector<Goal> PlanGoals(const game::LevelModel& model, const game::Solution& solution) {
    using Kind = game::RouteAction::Kind;
    std::vector<Goal> goals;
    for (const game::RouteAction& action : solution.routeActions) {
        // The code below takes walk.back(), which needs at least one cell.
        if (action.walk.empty()) continue;
        Goal goal;
        if (action.kind == Kind::Work || action.kind == Kind::SpendKey) {
            goal = GoalOf(model, action.thing);
            // A key is spent from the very cell where the solver's walk ends, so that cell
            // replaces the wider choice GoalOf gave.
            if (action.kind == Kind::SpendKey) goal.cells = {action.walk.back()};
        } else {
            goal.level = model.cellLevel[static_cast<std::size_t>(action.walk.back())];
            goal.cells = {action.walk.back()};
            goal.kind = game::ThingKind::Plate;
            const auto [level, column, row] = model.CellOf(action.onto);
            goal.label = action.kind == Kind::Shove ? fmt::format("the boulder on {},{}", column, row) : fmt::format("cell {},{}", column, row);
            if (action.kind == Kind::UseDevice) {
                // For a device `action.thing` is an item ID, not an index into the model's things;
                // Goals::UseDevice looks for it in the inventory.
                goal.item = action.thing;
                goal.label = fmt::format("item {} (to {},{})", action.thing, column, row);
            }
            // What lies on the cell stepped onto names the goal: a plate, the stairs, a teleporter.
            for (std::size_t index = 0; action.kind == Kind::Step && index < model.things.size(); ++index) {
                const game::ModelThing& thing = model.things[index];
                using game::ThingKind;
                const bool onCell = model.CellIndex(thing.level, thing.column, thing.row) == action.onto;
                const bool stepped = thing.kind == ThingKind::Plate || thing.kind == ThingKind::Stairs || thing.kind == ThingKind::Drop ||
                                     thing.kind == ThingKind::Teleporter || thing.kind == ThingKind::Ending;
                if (!onCell || !stepped) continue;
                goal.thing = static_cast<int>(index);
                goal.kind = thing.kind;
                goal.label = thing.label;
                goal.object = thing.object;
                // A plate is noted but the search goes on, so stairs found later on the same cell
                // take its place; any other match ends the search.
                if (thing.kind != ThingKind::Plate) break; // a plate under the stairs names less
            }
        }
        goal.action = action.kind;
        goal.walk = action.walk;
        goal.onto = action.onto;
        goals.push_back(std::move(goal));
    }
    return goals;
}

// Gives the cells of a shortest walk from `from` to whichever goal is nearest, both ends included.
// Standing on a goal already gives a path of one cell; an empty path means there is no way.
// `passable` is asked only about steps that have a blocker.
std::vector<int> FindPath(const game::LevelModel& model, int from, const std::vector<int>& goals,
                          const std::function<bool(int thing)>& passable, const std::vector<std::uint8_t>* avoid) {
    if (from < 0 || from >= model.cellCount) return {};
    // Holds the cell each one was reached from, -1 for the start and -2 for not reached yet. For a
    // walk 7, 8, 12 the entries are previous[12] = 8, previous[8] = 7 and previous[7] = -1, so the
    // loop below collects 12, 8, 7, stops at the negative value and reverses the list.
    std::vector<int> previous(static_cast<std::size_t>(model.cellCount), -2);
    std::deque<int> queue{from};
    previous[static_cast<std::size_t>(from)] = -1;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        // The queue hands out cells in order of their distance, so the first goal to come up is
        // the fewest steps away.
        if (std::find(goals.begin(), goals.end(), cell) != goals.end()) {
            std::vector<int> path;
            for (int at = cell; at >= 0; at = previous[static_cast<std::size_t>(at)]) path.push_back(at);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int heading = 0; heading < 4; ++heading) {
            const int next = model.Neighbour(cell, heading);
            if (next < 0 || !model.open[static_cast<std::size_t>(next)] || previous[static_cast<std::size_t>(next)] != -2) continue;
            if (model.stepWalled[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)]) continue;
            const int blocker = model.stepBlocker[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)];
            if (blocker >= 0 && !passable(blocker)) continue;
            // A cell to avoid may still be the goal itself, just not a cell on the way. The start
            // isn't tested, so the hero can walk off such a cell.
            if (avoid && (*avoid)[static_cast<std::size_t>(next)] && std::find(goals.begin(), goals.end(), next) == goals.end()) continue;
            // Marked when queued, not when taken out, so no cell is queued twice.
            previous[static_cast<std::size_t>(next)] = cell;
            queue.push_back(next);
        }
    }
    return {};
}

// One flag per cell, 1 where a thing of these kinds lies. RockFall is among them although
// PlanGoals never names a goal after it.
std::vector<std::uint8_t> SteppedCells(const game::LevelModel& model) {
    std::vector<std::uint8_t> stepped(static_cast<std::size_t>(model.cellCount), 0);
    for (const game::ModelThing& thing : model.things) {
        using game::ThingKind;
        if (thing.kind == ThingKind::Plate || thing.kind == ThingKind::Teleporter || thing.kind == ThingKind::Stairs ||
            thing.kind == ThingKind::Drop || thing.kind == ThingKind::RockFall || thing.kind == ThingKind::Ending)
            stepped[static_cast<std::size_t>(model.CellIndex(thing.level, thing.column, thing.row))] = 1;
    }
    return stepped;
}

// The result indexes the model's step tables as FindPath's headings do; -1 means that no single
// step leads from one cell to the other.
int StepHeading(const game::LevelModel& model, int from, int to) {
    for (int heading = 0; heading < 4; ++heading)
        if (model.Neighbour(from, heading) == to) return heading;
    return -1;
}

} // namespace playbot
