#include "tools/playbot/Goals.h"

#include "game/traps/HatchHoleTrap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>

namespace playbot {

Goals::Goals(Player& player, Walker& walker, Survival& survival, std::vector<Goal> goals, int secretsInWorld)
    : player_(player), walker_(walker), goals_(std::move(goals)), secretsInWorld_(secretsInWorld) {
    survival.SetErrands([this](const Goal& goal) { return Reach(goal, false); },
                        [this](int thing) { return walker_.Passable(thing, true); }, &walker_.Stepped());
}

int Goals::Play() {
    GameSession& game = player_.game;
    game.Send("seconds 1");
    game.Send("tap return"); // the intro's line is cut short by a key
    game.Send("seconds 2.1");
    player_.Refresh();
    for (int wait = 0; player_.State().scene != "MainMenu" && wait < 10; ++wait) player_.Wait(0.5);
    if (player_.State().scene != "MainMenu") return Stuck("the main menu");
    game.Send("click \"Canvas/Menu/New Game\"");
    // The wizard's opening holds the hero until he has spoken.
    const auto opening = [&] {
        const HeroState& state = player_.State();
        return state.scene != "Dungeon" || state.frozen || !state.hasHero;
    };
    for (int wait = 0; wait < 120 && opening(); ++wait) player_.Wait(1);
    if (player_.State().scene != "Dungeon" || player_.State().frozen) return Stuck("the end of the opening");
    if (devGod) game.Send("console GOD");

    for (const Goal& goal : goals_) {
        if (player_.Finished()) return Done();
        if (!Reach(goal)) {
            // A death shows its scene, then the main menu.
            const bool died = player_.State().scene == "HeroDies" || player_.State().scene == "MainMenu";
            return player_.Finished() ? Done() : Stuck(died ? goal.label + " (the hero died)" : goal.label);
        }
    }
    if (!player_.Finished())
        for (const game::ContentProblem& problem : problems) {
            const auto level = std::find_if(player_.model.levels.begin(), player_.model.levels.end(),
                                            [&](const game::ModelLevel& each) { return each.key == problem.level; });
            if (level != player_.model.levels.end() && level->number == player_.State().level)
                return Stuck(problem.column >= 0 ? fmt::format("{} (cell {},{})", problem.what, problem.column, problem.row) : problem.what);
        }
    for (int wait = 0; wait < 60 && !player_.Finished(); ++wait) player_.Wait(1);
    return player_.Finished() ? Done() : Stuck("the outro");
}

bool Goals::Reach(const Goal& goal, bool mayRunErrands) {
    if (goal.action == game::RouteAction::Kind::Step && goal.kind == game::ThingKind::Drop) FetchRope(goal.level);
    if (goal.kind == game::ThingKind::HasteDoor && goal.walk.size() >= 2) {
        // The haste door opens as he steps into the cell before it and shuts before he gets
        // there at his own pace: the potion of haste is drunk one step short of that cell.
        Goal shortOfIt = goal;
        shortOfIt.walk.pop_back();
        shortOfIt.cells = {shortOfIt.walk.back()};
        if (!walker_.WalkTo(shortOfIt, mayRunErrands)) return false;
        DrinkHaste();
    }
    if (!walker_.WalkTo(goal, mayRunErrands)) return false;
    if (player_.Finished()) return true;
    if (!Work(goal)) return false;
    if (goal.thing >= 0) walker_.MarkWorked(goal.thing);
    return true;
}

namespace {

// The lever wall's levers that stand on when it sinks (1, 3 and 4; all start off).
constexpr int kLeverWallThrows[] = {0, 2, 3};

} // namespace

bool Goals::Work(const Goal& goal) {
    using Kind = game::RouteAction::Kind;
    switch (goal.action) {
    case Kind::Step:
    case Kind::Shove:
        return walker_.StepOnto(goal);
    case Kind::UseDevice:
        return UseDevice(goal);
    case Kind::SpendKey:
        ClickHandles(goal, {});
        player_.Wait(1.5);
        return true;
    case Kind::Work:
        break;
    }
    if (goal.thing < 0) return true;
    const game::ModelThing& thing = player_.model.things[static_cast<std::size_t>(goal.thing)];
    if (goal.kind == game::ThingKind::Container) {
        OpenContainer(goal);
    } else if (goal.kind == game::ThingKind::SinkingWall && thing.label == "lever wall") {
        return ClickHandles(goal, std::vector<int>(std::begin(kLeverWallThrows), std::end(kLeverWallThrows)));
    } else if (goal.kind == game::ThingKind::GemDoor) {
        return ClickHandles(goal, {0, 1, 2});
    } else if (goal.kind == game::ThingKind::Pickup && MustCarry(thing.itemID)) {
        // The route needs what it takes (a key, a gem, a device): a click that took nothing, with
        // the bag full or the item out of sight, is where the run is stuck.
        const int before = Count(thing.itemID);
        for (int tries = 0; tries < 2 && Count(thing.itemID) <= before; ++tries) {
            ClickHandles(goal, {});
            player_.Wait(0.2);
        }
        return Count(thing.itemID) > before;
    } else if (goal.click) {
        ClickHandles(goal, {});
    }
    return true;
}

namespace {

constexpr int kGems[] = {148, 149, 150};

} // namespace

bool Goals::MustCarry(int itemID) {
    // Keys, gems, the pyramid devices, the rope and the potion of haste go into the bag; a scroll
    // taken with the spell book held is learnt at once.
    const bool key = itemID >= 1 && itemID <= 6;
    const bool gem = std::find(std::begin(kGems), std::end(kGems), itemID) != std::end(kGems);
    const bool device = std::find(game::kPyramidDevices.begin(), game::kPyramidDevices.end(), itemID) != game::kPyramidDevices.end();
    return key || gem || device || itemID == game::HatchHoleTrap::kRopeItem || itemID == game::kHasteItems[0];
}

int Goals::Count(int itemID) const {
    const auto found = player_.State().carried.find(itemID);
    return found == player_.State().carried.end() ? 0 : found->second;
}

void Goals::OpenContainer(const Goal& goal) {
    const game::LevelModel& model = player_.model;
    GameSession& game = player_.game;
    const game::ModelThing& thing = model.things[static_cast<std::size_t>(goal.thing)];
    if (const int heading = StepHeading(model, player_.CellNow(), model.CellIndex(thing.level, thing.column, thing.row)); heading >= 0)
        player_.Face(heading);
    // Standing before it opens it; what it held appears above it, to be clicked.
    player_.Wait(1);
    // Which way the chest stands is not known here: the hero turns until the click finds it.
    for (int turn = 0; thing.itemID > 0 && turn < 4; ++turn) {
        game.Send(fmt::format("click \"Item{}World(Clone)\"", thing.itemID));
        player_.Wait(0.5);
        if (!game.EarlierHadError()) break;
        game.Send("tap d");
        player_.Settle();
    }
}

int Goals::HeadingTowards(float x, float z) const {
    // North is +z and east +x in every level; a handle on a wall lies half a cell from the hero's
    // cell centre, so the world point says the way better than its nearest cell.
    const double east = x - player_.State().x, north = z - player_.State().z;
    if (std::abs(east) < 0.1 && std::abs(north) < 0.1) return player_.State().heading;
    if (std::abs(east) >= std::abs(north)) return east > 0 ? 1 : 3;
    return north > 0 ? 0 : 2;
}

bool Goals::ClickHandle(const game::ModelHandle& handle) {
    GameSession& game = player_.game;
    const int first = HeadingTowards(handle.x, handle.z);
    for (int turn = 0; turn < 4; ++turn) {
        player_.Face((first + turn) % 4);
        game.Send("click " + Quoted(handle.object));
        player_.Wait(0.5);
        if (!game.EarlierHadError()) return true;
    }
    return false;
}

bool Goals::ClickHandles(const Goal& goal, const std::vector<int>& which) {
    const game::ModelThing& thing = player_.model.things[static_cast<std::size_t>(goal.thing)];
    if (thing.handles.empty()) {
        // Nothing of its own to aim at: its object.
        player_.game.Send("click " + Quoted(goal.object));
        player_.Wait(0.5);
        return true;
    }
    if (which.empty()) {
        // Any one handle in reach from where he stands works it.
        const int here = player_.CellNow();
        for (const game::ModelHandle& handle : thing.handles)
            if (std::find(handle.cells.begin(), handle.cells.end(), here) != handle.cells.end()) return ClickHandle(handle);
        return ClickHandle(thing.handles.front());
    }
    // Each of these handles, walking into its reach first where it is out of it.
    for (int index : which) {
        if (index >= static_cast<int>(thing.handles.size())) return false;
        const game::ModelHandle& handle = thing.handles[static_cast<std::size_t>(index)];
        Goal reach = goal;
        reach.cells = handle.cells;
        reach.walk.clear();
        if (!walker_.WalkTo(reach, false) || !ClickHandle(handle)) return false;
        player_.Wait(0.5);
    }
    return true;
}

void Goals::FetchRope(int level) {
    constexpr int kRope = game::HatchHoleTrap::kRopeItem;
    const auto held = [&] {
        const auto& inventory = player_.State().inventory;
        return std::any_of(inventory.begin(), inventory.end(), [](const std::pair<int, int>& slot) { return slot.second == kRope; });
    };
    if (held()) return;
    // A fall down a shaft breaks bones without the rope: a rope lying on this level within
    // reach is taken first.
    const game::LevelModel& model = player_.model;
    for (std::size_t index = 0; index < model.things.size(); ++index) {
        const game::ModelThing& thing = model.things[index];
        if (thing.kind != game::ThingKind::Pickup || thing.itemID != kRope || thing.level != level) continue;
        const Goal rope = GoalOf(model, static_cast<int>(index));
        if (FindPath(model, player_.CellNow(), rope.cells, [&](int blocker) { return walker_.Passable(blocker, true); }, &walker_.Stepped()).empty())
            continue;
        if (Reach(rope, false) && held()) return;
    }
}

void Goals::DrinkHaste() {
    constexpr int kPotionOfHaste = game::kHasteItems[0];
    for (const auto& [slot, item] : player_.State().inventory)
        if (item == kPotionOfHaste) {
            player_.game.Send(fmt::format("use {}", slot));
            player_.Wait(0.3);
            return;
        }
}

bool Goals::UseDevice(const Goal& goal) {
    const int before = player_.CellNow();
    for (const auto& [slot, item] : player_.State().inventory)
        if (item == goal.item) {
            player_.game.Send(fmt::format("use {}", slot));
            // The device's light and fade, then he stands on its mark.
            for (int wait = 0; wait < 20; ++wait) {
                player_.Wait(0.5);
                if (player_.CellNow() >= 0 && player_.CellNow() != before && !player_.State().frozen) return true;
            }
            return false;
        }
    return false;
}

int Goals::Done() {
    const HeroState& state = player_.State();
    if (report_) std::printf("%s", report_->Table().c_str());
    if (state.scene == "Outro") {
        std::printf("reached Outro after %.0f s of game time, level %d, secrets %d/%d\n", player_.game.GameSeconds(),
                    player_.LastHeroLevel(), player_.LastSecrets(), secretsInWorld_);
    } else {
        const int cell = player_.CellNow();
        const auto [level, column, row] = cell >= 0 ? player_.model.CellOf(cell) : std::array<int, 3>{-1, -1, -1};
        std::printf("reached level %d (%s) after %.0f s of game time, cell %d,%d\n", state.level, state.levelName.c_str(),
                    player_.game.GameSeconds(), column, row);
    }
    return 0;
}

int Goals::Stuck(const std::string& goal) {
    const int cell = player_.LastCell();
    const auto [level, column, row] = cell >= 0 ? player_.model.CellOf(cell) : std::array<int, 3>{-1, -1, -1};
    if (report_) std::printf("%s", report_->Table().c_str());
    std::printf("stuck: level %d cell %d,%d: goal %s\n%s", player_.LastLevel(), column, row, goal.c_str(), player_.State().text().c_str());
    return 1;
}

} // namespace playbot
