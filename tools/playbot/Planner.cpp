#include "tools/playbot/Planner.h"

#include <algorithm>
#include <deque>

namespace playbot {

namespace {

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
    goal.cells.push_back(cell);
    return goal;
}

std::vector<Goal> PlanGoals(const game::LevelModel& model, const game::Solution& solution) {
    const std::vector<int>& route = solution.route;
    const auto cellOf = [&](const game::ModelThing& thing) { return model.CellIndex(thing.level, thing.column, thing.row); };
    const auto goalOf = [&](int index) { return GoalOf(model, index); };
    // The ways on, in the order the route takes them: each step off a level, and its end.
    std::vector<Goal> waysOn;
    for (std::size_t step = 0; step < route.size(); ++step) {
        const int level = model.cellLevel[static_cast<std::size_t>(route[step])];
        if (step + 1 < route.size() && model.cellLevel[static_cast<std::size_t>(route[step + 1])] == level) continue;
        int found = -1;
        for (std::size_t index = 0; index < model.things.size(); ++index) {
            const game::ModelThing& thing = model.things[index];
            const bool wayOn = thing.kind == game::ThingKind::Stairs || thing.kind == game::ThingKind::Drop ||
                               thing.kind == game::ThingKind::Teleporter || thing.kind == game::ThingKind::Ending;
            if (wayOn && cellOf(thing) == route[step]) found = static_cast<int>(index);
        }
        Goal goal;
        if (found >= 0) {
            goal = goalOf(found);
        } else {
            goal.label = "way down";
            goal.kind = game::ThingKind::Stairs;
            goal.level = level;
            goal.cells = {route[step]};
        }
        waysOn.push_back(std::move(goal));
    }
    // What the route takes, in its order, each on its level: before a goal on another level come
    // the ways on that lead there.
    std::vector<Goal> goals;
    std::size_t nextWay = 0; // way `nextWay` leaves the level the hero is on
    for (int index : solution.routeGoals) {
        Goal goal = goalOf(index);
        for (std::size_t way = nextWay; way < waysOn.size(); ++way)
            if (waysOn[way].level == goal.level) {
                while (nextWay < way) goals.push_back(waysOn[nextWay++]);
                break;
            }
        goals.push_back(std::move(goal));
    }
    while (nextWay < waysOn.size()) goals.push_back(waysOn[nextWay++]);
    return goals;
}

std::vector<int> FindPath(const game::LevelModel& model, int from, const std::vector<int>& goals,
                          const std::function<bool(int thing)>& passable) {
    if (from < 0 || from >= model.cellCount) return {};
    std::vector<int> previous(static_cast<std::size_t>(model.cellCount), -2);
    std::deque<int> queue{from};
    previous[static_cast<std::size_t>(from)] = -1;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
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
            previous[static_cast<std::size_t>(next)] = cell;
            queue.push_back(next);
        }
    }
    return {};
}

int StepHeading(const game::LevelModel& model, int from, int to) {
    for (int heading = 0; heading < 4; ++heading)
        if (model.Neighbour(from, heading) == to) return heading;
    return -1;
}

} // namespace playbot
