#include "tools/playbot/Walker.h"

#include "tools/playbot/Survival.h"

#include <algorithm>
#include <fmt/format.h>

namespace playbot {

namespace {

constexpr int kBlockedTriesBeforeGivingUp = 12;

} // namespace

bool Walker::Passable(int thing, bool strict) const {
    const game::ModelThing& blocker = player_.model.things[static_cast<std::size_t>(thing)];
    using game::ThingKind;
    const bool gate = blocker.kind == ThingKind::KeyDoor || blocker.kind == ThingKind::HandDoor || blocker.kind == ThingKind::GemDoor ||
                      blocker.kind == ThingKind::BoulderDoor || blocker.kind == ThingKind::PlateDoor ||
                      blocker.kind == ThingKind::SpiderDoor || blocker.kind == ThingKind::SinkingWall || blocker.kind == ThingKind::Boulder;
    return !strict || !gate || blocker.startsOpen || worked_.contains(thing);
}

bool Walker::AtGoal(const Goal& goal, int cell) const {
    const bool wayOn =
        goal.kind == game::ThingKind::Stairs || goal.kind == game::ThingKind::Drop || goal.kind == game::ThingKind::Teleporter;
    if (wayOn && cell >= 0 && player_.model.cellLevel[static_cast<std::size_t>(cell)] != goal.level) return true;
    return std::find(goal.cells.begin(), goal.cells.end(), cell) != goal.cells.end();
}

bool Walker::WalkTo(const Goal& goal, bool mayRunErrands) {
    const game::LevelModel& model = player_.model;
    Walk walk{goal, mayRunErrands};
    int blocked = 0;
    while (!player_.Finished()) {
        if (player_.State().scene != "Dungeon") return false; // the hero died
        survival_.BeforeStep(walk);
        const int here = player_.CellNow();
        if (here < 0) {
            player_.Wait(0.5); // a fall or the stairs' fade under way
            if (++blocked > kBlockedTriesBeforeGivingUp) return false;
            continue;
        }
        if (AtGoal(goal, here)) break;
        if (survival_.ActBeside(walk, here)) continue;
        std::vector<int> path = FindPath(model, here, goal.cells, [&](int thing) { return Passable(thing, true); });
        if (path.empty()) path = FindPath(model, here, goal.cells, [&](int thing) { return Passable(thing, false); });
        if (path.size() < 2) return false;
        const int next = path[1];
        player_.Face(StepHeading(model, here, next));
        player_.game.Send("tap s");
        player_.Settle();
        if (player_.CellNow() != here) {
            blocked = 0;
            continue;
        }
        // Something stands in the way: the hooks may deal with an enemy, else a door is opened or
        // waited for.
        if (survival_.ActWhenBlocked(walk, next)) continue;
        // A key door: its keyhole, on whichever side the hero stands.
        const int blocker = model.stepBlocker[static_cast<std::size_t>(here)][static_cast<std::size_t>(player_.State().heading)];
        if (blocker >= 0 && model.things[static_cast<std::size_t>(blocker)].kind == game::ThingKind::KeyDoor && blocked < 2) {
            const std::string& door = model.things[static_cast<std::size_t>(blocker)].object;
            player_.game.Send(fmt::format("click {} DoorKey.KeyCollider{}", Quoted(door), blocked + 1));
            player_.Wait(1.5);
            ++blocked;
            continue;
        }
        if (++blocked > kBlockedTriesBeforeGivingUp) return false;
        player_.Wait(0.5);
    }
    return true;
}

} // namespace playbot
