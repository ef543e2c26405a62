#include "tools/playbot/Walker.h"

#include "tools/playbot/Survival.h"

#include <algorithm>
#include <fmt/format.h>

namespace playbot {

namespace {

constexpr int kBlockedTriesBeforeGivingUp = 12;

} // namespace

Walker::Walker(Player& player, Survival& survival)
    : player_(player), survival_(survival), stepped_(SteppedCells(player.model)),
      hurts_(static_cast<std::size_t>(player.model.cellCount), 0) {
    for (const game::ModelThing& thing : player.model.things)
        if (thing.kind == game::ThingKind::Trap) hurts_[static_cast<std::size_t>(player.model.CellIndex(thing.level, thing.column, thing.row))] = 1;
}

bool Walker::Passable(int thing, bool strict) const {
    const game::ModelThing& blocker = player_.model.things[static_cast<std::size_t>(thing)];
    using game::ThingKind;
    const bool gate = blocker.kind == ThingKind::KeyDoor || blocker.kind == ThingKind::HandDoor || blocker.kind == ThingKind::GemDoor ||
                      blocker.kind == ThingKind::BoulderDoor || blocker.kind == ThingKind::PlateDoor ||
                      blocker.kind == ThingKind::SpiderDoor || blocker.kind == ThingKind::SinkingWall || blocker.kind == ThingKind::Boulder;
    return !strict || !gate || blocker.startsOpen || worked_.contains(thing);
}

bool Walker::AtGoal(const Goal& goal, int cell) const {
    // Already on the cell a step is for (a fight moved him there): the step is done.
    if (goal.action == game::RouteAction::Kind::Step && cell == goal.onto) return true;
    return std::find(goal.cells.begin(), goal.cells.end(), cell) != goal.cells.end();
}

namespace {

// The cell after `here` on the walk (after its last visit, as a walk may pass a cell twice), or
// -1 when he is not on it.
int NextOnWalk(const game::LevelModel& model, const std::vector<int>& walk, int here) {
    for (std::size_t index = walk.size(); index-- > 1;)
        if (walk[index - 1] == here) return StepHeading(model, here, walk[index]) >= 0 ? walk[index] : -1;
    return -1;
}

} // namespace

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
        // On a trap (lava under a hatch, spikes) he walks on before he fights: standing there burns.
        if (!hurts_[static_cast<std::size_t>(here)] && survival_.ActBeside(walk, here)) continue;
        int next = NextOnWalk(model, goal.walk, here);
        if (next < 0) {
            const std::vector<int>& towards = goal.walk.empty() ? goal.cells : goal.walk;
            std::vector<int> path = FindPath(model, here, towards, [&](int thing) { return Passable(thing, true); }, &stepped_);
            if (path.empty()) path = FindPath(model, here, towards, [&](int thing) { return Passable(thing, false); }, &stepped_);
            if (path.empty()) path = FindPath(model, here, towards, [&](int thing) { return Passable(thing, false); });
            if (path.size() < 2) return false;
            next = path[1];
        }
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
        StrikeOrWait(blocked);
    }
    return true;
}

void Walker::StrikeOrWait(int tries) {
    // A web in the way is cut with a blow; a door on its way open is waited for.
    if (tries % 2 == 1) {
        player_.game.Send("tap 1");
        player_.Wait(0.6);
    } else {
        player_.Wait(0.5);
    }
}

bool Walker::StepOnto(const Goal& goal) {
    Walk walk{goal, false};
    for (int tries = 0; tries <= kBlockedTriesBeforeGivingUp && !player_.Finished(); ++tries) {
        if (player_.State().scene != "Dungeon") return false;
        const int here = player_.CellNow();
        if (here < 0) {
            player_.Wait(0.5);
            continue;
        }
        const int heading = StepHeading(player_.model, here, goal.onto);
        if (heading < 0) return here == goal.onto;
        player_.Face(heading);
        player_.game.Send("tap s");
        player_.Settle();
        if (player_.CellNow() != here) {
            // Stairs fade and a teleporter or drop sets him down: he stands again on a cell.
            for (int wait = 0; wait < kBlockedTriesBeforeGivingUp && player_.CellNow() < 0; ++wait) player_.Wait(0.5);
            return player_.CellNow() >= 0 || player_.Finished();
        }
        if (!survival_.ActWhenBlocked(walk, goal.onto)) StrikeOrWait(tries + 1);
    }
    return player_.Finished();
}

} // namespace playbot
