#include "game/content/LevelSolver.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <queue>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {
namespace {

constexpr int kGemIDs[] = {148, 149, 150};
constexpr int kPlateSolution[] = {3, 5, 6, 8}; // the nine-plate puzzle's plates
constexpr int kSpiderPlates = 4;

bool IsKey(int item) {
    return item >= 1 && item <= 6;
}
bool IsDevice(int item) {
    return std::find(kPyramidDevices.begin(), kPyramidDevices.end(), item) != kPyramidDevices.end();
}
bool IsHaste(int item) {
    return std::find(kHasteItems.begin(), kHasteItems.end(), item) != kHasteItems.end();
}
bool IsGem(int item) {
    return std::find(std::begin(kGemIDs), std::end(kGemIDs), item) != std::end(kGemIDs);
}
const char* KeyName(int item) {
    static constexpr const char* names[] = {"", "gold key", "silver key", "copper key", "smaragd key", "ruby key", "skull key"};
    return IsKey(item) ? names[item] : "key";
}

// What opens the way, beside where the hero stands.
struct State {
    int hero = 0;
    std::vector<bool> flags;         // per flag slot: a door or wall opened, rocks fallen, a thing taken
    std::vector<std::uint8_t> plates; // per plate puzzle: its progress
    std::vector<int> boulders;       // per boulder: its cell

    std::string Key() const {
        std::string key;
        key.reserve(8 + flags.size() / 8 + plates.size() + boulders.size() * 4);
        const auto put = [&key](int value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
        put(hero);
        for (std::size_t i = 0; i < flags.size(); i += 8) {
            char byte = 0;
            for (std::size_t bit = 0; bit < 8 && i + bit < flags.size(); ++bit)
                if (flags[i + bit]) byte = static_cast<char>(byte | (1 << bit));
            key.push_back(byte);
        }
        for (std::uint8_t plate : plates)
            key.push_back(static_cast<char>(plate));
        for (int boulder : boulders)
            put(boulder);
        return key;
    }
    bool SameBesidesHero(const State& other) const {
        return flags == other.flags && plates == other.plates && boulders == other.boulders;
    }
};

// What one search found.
struct SearchResult {
    int states = 0;
    bool gaveUp = false;
    bool endingReached = false;
    std::set<int> exitLevels;              // levels a move out of the searched level lands on
    std::set<std::pair<int, int>> moves;   // from level, to level: every move between two levels made
    std::set<int> endedFrom;               // the levels from which the ending was reached
    std::vector<std::uint8_t> reachedCell; // per cell index
    std::vector<std::uint8_t> reachedThing; // per thing: taken, entered, or (a door) opened
    std::vector<std::uint8_t> gateSeen;    // per thing: the hero came up to it
    std::vector<int> route;                // cells walked to the goal
    std::vector<int> routeGoals;           // the things taken or worked on that walk, in order
    std::vector<RouteAction> routeActions; // what that walk does, in order
};

class Search {
public:
    // `onlyLevel` keeps the search on one level (moves out of it are its exits); -1 follows them.
    // `isGoal` says whether landing on a level counts as the way on.
    // `pruneDeadBoulders`: never shove a boulder onto a cell from which no shove brings it to a
    // plate. That keeps boulder rooms small; what such a search reaches is reachable, but a way
    // that needs a boulder pushed out of the way into such a cell is missed, so a failed pruned
    // search is run again without it.
    Search(const LevelModel& model, int onlyLevel, bool pruneDeadBoulders)
        : model_(model), onlyLevel_(onlyLevel), pruneDeadBoulders_(pruneDeadBoulders) {
        const std::size_t things = model.things.size();
        flagSlot_.assign(things, -1);
        plateSlot_.assign(things, -1);
        eventsAt_.assign(static_cast<std::size_t>(model.cellCount), {});
        pileAt_.assign(static_cast<std::size_t>(model.cellCount), -1);
        hurts_.assign(static_cast<std::size_t>(model.cellCount), 0);
        seenStamp_.assign(static_cast<std::size_t>(model.cellCount), 0);
        thingsOfLevel_.assign(model.levels.size(), {});
        for (std::size_t index = 0; index < things; ++index) {
            const ModelThing& thing = model.things[index];
            const int cell = model.CellIndex(thing.level, thing.column, thing.row);
            if (onlyLevel < 0 || thing.level == onlyLevel)
                thingsOfLevel_[static_cast<std::size_t>(thing.level)].push_back(static_cast<int>(index));
            if (thing.kind == ThingKind::Secret || thing.kind == ThingKind::XPSpot || thing.kind == ThingKind::Container)
                volumesAt_[cell].push_back(static_cast<int>(index));
            if (((thing.kind == ThingKind::Pickup || thing.kind == ThingKind::Container) &&
                 (IsKey(thing.itemID) || IsGem(thing.itemID) || IsDevice(thing.itemID) || IsHaste(thing.itemID))) ||
                thing.kind == ThingKind::KeyDoor)
                keyThings_.push_back(static_cast<int>(index));
            switch (thing.kind) {
            case ThingKind::KeyDoor:
            case ThingKind::HandDoor:
            case ThingKind::GemDoor:
            case ThingKind::HasteDoor:
            case ThingKind::SinkingWall:
                flagSlot_[index] = slots_++;
                break;
            case ThingKind::PlateDoor:
            case ThingKind::SpiderDoor:
                flagSlot_[index] = slots_++;
                plateSlot_[index] = plateSlots_++;
                break;
            case ThingKind::RockFall:
                flagSlot_[index] = slots_++;
                eventsAt_[static_cast<std::size_t>(cell)].push_back(static_cast<int>(index));
                for (int pile : thing.partCells)
                    pileAt_[static_cast<std::size_t>(pile)] = static_cast<int>(index);
                break;
            case ThingKind::Pickup:
            case ThingKind::Container:
                if (IsKey(thing.itemID) || IsGem(thing.itemID) || IsDevice(thing.itemID) || IsHaste(thing.itemID))
                    flagSlot_[index] = slots_++;
                break;
            case ThingKind::Plate:
                if (thing.owner >= 0) {
                    const ThingKind door = model.things[static_cast<std::size_t>(thing.owner)].kind;
                    if (door == ThingKind::PlateDoor || door == ThingKind::SpiderDoor)
                        eventsAt_[static_cast<std::size_t>(cell)].push_back(static_cast<int>(index));
                    else if (door == ThingKind::BoulderDoor)
                        boulderPlates_[thing.owner].push_back(cell);
                }
                break;
            case ThingKind::Teleporter:
            case ThingKind::Stairs:
            case ThingKind::Drop:
                if (thing.target >= 0) eventsAt_[static_cast<std::size_t>(cell)].push_back(static_cast<int>(index));
                break;
            case ThingKind::Ending:
                eventsAt_[static_cast<std::size_t>(cell)].push_back(static_cast<int>(index));
                break;
            case ThingKind::Boulder:
                boulders_.push_back(cell);
                break;
            case ThingKind::Trap:
                hurts_[static_cast<std::size_t>(cell)] = 1;
                break;
            default:
                break;
            }
        }
    }

    // `enough` is asked now and then: once it holds, the search stops (a level is proven).
    SearchResult Run(const std::vector<int>& starts,
                     const std::function<bool(const SearchResult&)>& enough = nullptr) {
        std::sort(boulders_.begin(), boulders_.end()); // boulders are alike: a state keeps where they lie, not which is where
        if (pruneDeadBoulders_) FindLiveCells();
        SearchResult result;
        result.reachedCell.assign(static_cast<std::size_t>(model_.cellCount), 0);
        result.reachedThing.assign(model_.things.size(), 0);
        result.gateSeen.assign(model_.things.size(), 0);
        Frontier queue(*this);
        for (int start : starts) {
            State state;
            state.hero = start;
            state.flags.assign(static_cast<std::size_t>(slots_), false);
            state.plates.assign(static_cast<std::size_t>(plateSlots_), 0);
            state.boulders = boulders_;
            queue.push_back({std::move(state), -1, start, -1, RouteAction::Kind::Step, -1});
        }
        std::unordered_map<std::string, int> visited;
        while (!queue.empty()) {
            Pending next = queue.Pop();
            State& state = next.state;
            std::vector<int> region;
            std::vector<Entry> entries;
            std::vector<int> taken;
            Close(state, region, entries, &taken);
            const int lowest = *std::min_element(region.begin(), region.end());
            State normal = state;
            normal.hero = lowest;
            if (!visited.emplace(normal.Key(), static_cast<int>(trail_.size())).second) continue;
            const int here = static_cast<int>(trail_.size());
            trail_.push_back({next.parent, next.arrival, next.departure, next.how, next.thing, state, std::move(taken)});
            if (++result.states > kMaxSearchStates) {
                result.gaveUp = true;
                break;
            }
            Record(state, region, result);
            constexpr int kAskEvery = 64;
            if (enough && result.states % kAskEvery == 0 && enough(result)) break;
            for (Entry& entry : entries) {
                // Stepped on, if not stood on: a secret's volume there is found.
                result.reachedCell[static_cast<std::size_t>(entry.cell)] = 1;
                if (const auto volumes = volumesAt_.find(entry.cell); volumes != volumesAt_.end())
                    for (int thing : volumes->second)
                        result.reachedThing[static_cast<std::size_t>(thing)] = 1;
                if (entry.ending) {
                    result.endingReached = true;
                    result.endedFrom.insert(model_.CellOf(entry.from)[0]);
                    if (result.route.empty())
                        result.route = Route(here, entry.from, entry.cell, &result.routeGoals, &result.routeActions);
                    continue;
                }
                const int landing = model_.CellOf(entry.state.hero)[0];
                if (const int from = model_.CellOf(entry.from)[0]; from != landing) result.moves.emplace(from, landing);
                if (onlyLevel_ >= 0 && landing != onlyLevel_) {
                    if (!result.exitLevels.contains(landing) && exitRoutes_.find(landing) == exitRoutes_.end())
                        exitRoutes_[landing] = Route(here, entry.from, entry.cell);
                    result.exitLevels.insert(landing);
                    continue;
                }
                queue.push_back({std::move(entry.state), here, entry.cell, entry.from, RouteAction::Kind::Step, -1});
            }
            Branch(state, region, here, queue);
        }
        for (const auto& [level, route] : exitRoutes_)
            if (result.route.empty()) result.route = route;
        if (onlyLevel_ < 0 && !result.endingReached && !trail_.empty()) {
            // No way to the ending: the route goes as deep as the search came, so a player
            // following it stops where the world does.
            std::size_t deepest = 0;
            int deepestNumber = -1 << 20;
            for (std::size_t index = 0; index < trail_.size(); ++index) {
                const ModelLevel& level = model_.levels[static_cast<std::size_t>(model_.CellOf(trail_[index].state.hero)[0])];
                if (!level.gallery && level.number >= deepestNumber) {
                    deepestNumber = level.number;
                    deepest = index;
                }
            }
            const int hero = trail_[deepest].state.hero;
            result.route = Route(static_cast<int>(deepest), hero, hero, &result.routeGoals, &result.routeActions);
        }
        return result;
    }

    // The route to the first exit into `level`.
    std::vector<int> RouteTo(int level) const {
        const auto found = exitRoutes_.find(level);
        return found == exitRoutes_.end() ? std::vector<int>{} : found->second;
    }

private:
    struct Pending {
        State state;
        int parent = -1;    // the trail entry it came from
        int arrival = 0;    // the cell it arrived on
        int departure = -1; // the parent's cell it left from
        RouteAction::Kind how = RouteAction::Kind::Step; // how it came from the parent
        int thing = -1;     // a key door opened, or the item ID of a pyramid device used
    };
    struct Entry {
        int from = 0; // the region's cell stepped from
        int cell = 0; // the cell stepped on
        State state;  // after the step
        bool ending = false;
    };
    struct Trail {
        int parent = -1;
        int arrival = 0;
        int departure = -1;
        RouteAction::Kind how = RouteAction::Kind::Step;
        int thing = -1;
        State state;
        std::vector<int> taken; // what the hero took or worked on the way, in order
    };
    // The states still to search, the most promising first: fewest boulder plates left bare, then
    // boulders nearest to bare plates, then in the order found. A puzzle meant to be solved is
    // solved early, and the search can stop once its level is proven.
    class Frontier {
    public:
        explicit Frontier(const Search& search) : search_(search) {}
        void push_back(Pending pending) {
            const auto [bare, distance] = search_.BoulderDistance(pending.state);
            queue_.push({bare, distance, order_++, std::move(pending)});
        }
        Pending Pop() {
            Pending next = std::move(const_cast<Waiting&>(queue_.top()).pending);
            queue_.pop();
            return next;
        }
        bool empty() const { return queue_.empty(); }

    private:
        struct Waiting {
            int bare = 0;
            int distance = 0;
            long order = 0;
            Pending pending;
            bool operator<(const Waiting& other) const {
                // std::priority_queue serves the greatest: the greatest here is the best.
                if (bare != other.bare) return bare > other.bare;
                if (distance != other.distance) return distance > other.distance;
                return order > other.order;
            }
        };
        const Search& search_;
        std::priority_queue<Waiting> queue_;
        long order_ = 0;
    };
    // The boulder plates left bare, and the sum over boulders of the steps to the nearest bare one.
    std::pair<int, int> BoulderDistance(const State& state) const {
        int bare = 0, distance = 0;
        std::vector<int> barePlates;
        for (const auto& [door, plates] : boulderPlates_)
            for (int plate : plates)
                if (!BoulderOn(state, plate)) barePlates.push_back(plate);
        bare = static_cast<int>(barePlates.size());
        if (barePlates.empty()) return {0, 0};
        for (int boulder : state.boulders) {
            if (std::find(barePlates.begin(), barePlates.end(), boulder) != barePlates.end()) continue;
            const auto [level, column, row] = model_.CellOf(boulder);
            int nearest = 1 << 20;
            for (int plate : barePlates) {
                const auto [plateLevel, plateColumn, plateRow] = model_.CellOf(plate);
                if (plateLevel == level) nearest = std::min(nearest, std::abs(plateColumn - column) + std::abs(plateRow - row));
            }
            if (nearest < (1 << 20)) distance += nearest;
        }
        return {bare, distance};
    }

    const ModelThing& Thing(int index) const { return model_.things[static_cast<std::size_t>(index)]; }
    int CellOfThing(int index) const {
        const ModelThing& thing = Thing(index);
        return model_.CellIndex(thing.level, thing.column, thing.row);
    }
    bool Flag(const State& state, int thing) const {
        const int slot = flagSlot_[static_cast<std::size_t>(thing)];
        return slot >= 0 && state.flags[static_cast<std::size_t>(slot)];
    }
    void SetFlag(State& state, int thing, bool set = true) const {
        const int slot = flagSlot_[static_cast<std::size_t>(thing)];
        if (slot >= 0) state.flags[static_cast<std::size_t>(slot)] = set;
    }
    bool BoulderOn(const State& state, int cell) const {
        return std::find(state.boulders.begin(), state.boulders.end(), cell) != state.boulders.end();
    }

    bool IsOpen(const State& state, int thing) const {
        const ModelThing& each = Thing(thing);
        switch (each.kind) {
        case ThingKind::WalkInDoor:
            return true;
        case ThingKind::BoulderDoor: {
            if (each.startsOpen) return true;
            const auto plates = boulderPlates_.find(thing);
            if (plates == boulderPlates_.end()) return false;
            return std::all_of(plates->second.begin(), plates->second.end(),
                               [&](int cell) { return BoulderOn(state, cell); });
        }
        default:
            return each.startsOpen || Flag(state, thing);
        }
    }
    bool CellBlocked(const State& state, int cell) const {
        const int pile = pileAt_[static_cast<std::size_t>(cell)];
        return pile >= 0 && Flag(state, pile);
    }
    // A step from `cell` along `heading` that meets nothing standing, boulders aside.
    bool StepFree(const State& state, int cell, int heading, int& next) const {
        next = model_.Neighbour(cell, heading);
        if (next < 0 || !model_.open[static_cast<std::size_t>(next)]) return false;
        if (model_.stepWalled[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)]) return false;
        const int blocker = model_.stepBlocker[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)];
        if (blocker >= 0 && !IsOpen(state, blocker)) return false;
        return !CellBlocked(state, next);
    }

    // The state after the hero steps on `cell` (or lands there), and whether anything changed.
    bool Enter(const State& state, int cell, State& after, bool& ending, bool followMoves = true) const {
        after = state;
        after.hero = cell;
        ending = false;
        bool moved = false;
        for (int event : eventsAt_[static_cast<std::size_t>(cell)]) {
            const ModelThing& thing = Thing(event);
            switch (thing.kind) {
            case ThingKind::RockFall:
                SetFlag(after, event);
                break;
            case ThingKind::Plate: {
                const int door = thing.owner;
                if (IsOpen(after, door)) break;
                std::uint8_t& progress = after.plates[static_cast<std::size_t>(plateSlot_[static_cast<std::size_t>(door)])];
                if (Thing(door).kind == ThingKind::PlateDoor) {
                    const auto* solution = std::find(std::begin(kPlateSolution), std::end(kPlateSolution), thing.number);
                    if (solution != std::end(kPlateSolution))
                        progress = static_cast<std::uint8_t>(progress | (1 << (solution - std::begin(kPlateSolution))));
                    else if (thing.number >= 1 && thing.number <= 9)
                        progress = 0;
                    if (progress == (1 << std::size(kPlateSolution)) - 1) SetFlag(after, door);
                } else {
                    if (thing.number == progress + 1)
                        ++progress;
                    else if (thing.number != progress && thing.number >= 1 && thing.number <= kSpiderPlates)
                        progress = 0;
                    if (progress == kSpiderPlates) SetFlag(after, door);
                }
                break;
            }
            case ThingKind::Teleporter:
            case ThingKind::Stairs:
            case ThingKind::Drop:
                if (followMoves && !moved) {
                    moved = true;
                    State landed;
                    bool endingThere = false;
                    Enter(after, thing.target, landed, endingThere, false);
                    after = std::move(landed);
                    ending = ending || endingThere;
                }
                break;
            case ThingKind::Ending:
                ending = true;
                break;
            default:
                break;
            }
        }
        return moved || ending || !after.SameBesidesHero(state);
    }

    // The hero's area: every cell he walks to without changing anything. Steps that would change
    // something come back as entries.
    void Flood(const State& state, std::vector<int>& region, std::vector<Entry>& entries) const {
        region.clear();
        entries.clear();
        std::vector<int> stack{state.hero};
        ++stamp_;
        seenStamp_[static_cast<std::size_t>(state.hero)] = stamp_;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            region.push_back(cell);
            for (int heading = 0; heading < 4; ++heading) {
                int next = -1;
                if (!StepFree(state, cell, heading, next) || InRegion(next) || BoulderOn(state, next)) continue;
                if (!eventsAt_[static_cast<std::size_t>(next)].empty()) {
                    Entry entry;
                    entry.from = cell;
                    entry.cell = next;
                    if (Enter(state, next, entry.state, entry.ending)) {
                        entries.push_back(std::move(entry));
                        continue;
                    }
                }
                seenStamp_[static_cast<std::size_t>(next)] = stamp_;
                stack.push_back(next);
            }
        }
    }

    // The things of the level the hero stands on (his area never leaves it).
    const std::vector<int>& HereThings(const State& state) const {
        return thingsOfLevel_[static_cast<std::size_t>(model_.CellOf(state.hero)[0])];
    }
    bool InRegion(int cell) const { return cell >= 0 && seenStamp_[static_cast<std::size_t>(cell)] == stamp_; }
    bool AnyInRegion(const std::vector<int>& cells) const {
        return std::any_of(cells.begin(), cells.end(), [this](int cell) { return InRegion(cell); });
    }
    bool Takeable(int thing) const {
        const ModelThing& each = Thing(thing);
        return InRegion(CellOfThing(thing)) || AnyInRegion(each.clickCells);
    }
    int Held(const State& state, int key) const {
        int held = 0;
        for (int index : keyThings_) {
            const ModelThing& thing = Thing(index);
            if ((thing.kind == ThingKind::Pickup || thing.kind == ThingKind::Container) && thing.itemID == key &&
                Flag(state, index))
                ++held;
            if (thing.kind == ThingKind::KeyDoor && thing.key == key && !thing.startsOpen && Flag(state, index))
                --held;
        }
        return held;
    }

    // Floods, and takes whatever costs nothing and never hurts: keys and gems within reach, doors
    // worked by hand, walls sunk, the gem door once all three gems are held; again until nothing
    // more opens.
    void Close(State& state, std::vector<int>& region, std::vector<Entry>& entries,
               std::vector<int>* taken = nullptr) const {
        for (bool changed = true; changed;) {
            changed = false;
            Flood(state, region, entries);
            for (int thing : HereThings(state)) {
                const ModelThing& each = Thing(thing);
                if (flagSlot_[static_cast<std::size_t>(thing)] < 0 || Flag(state, thing)) continue;
                bool take = false;
                switch (each.kind) {
                case ThingKind::Pickup:
                    take = Takeable(thing);
                    break;
                case ThingKind::Container:
                    take = InRegion(CellOfThing(thing));
                    break;
                case ThingKind::HandDoor:
                case ThingKind::SinkingWall:
                    take = !each.startsOpen && AnyInRegion(each.clickCells);
                    break;
                case ThingKind::HasteDoor:
                    take = !each.startsOpen && std::any_of(kHasteItems.begin(), kHasteItems.end(),
                                                           [&](int item) { return Held(state, item) > 0; });
                    break;
                case ThingKind::GemDoor:
                    take = !each.startsOpen && AnyInRegion(each.clickCells) &&
                           std::all_of(std::begin(kGemIDs), std::end(kGemIDs), [&](int gem) { return Held(state, gem) > 0; });
                    break;
                default:
                    break;
                }
                if (take) {
                    if (taken) taken->push_back(thing);
                    SetFlag(state, thing);
                    changed = true;
                }
            }
        }
    }

    void Record(const State& state, const std::vector<int>& region, SearchResult& result) const {
        for (int cell : region)
            result.reachedCell[static_cast<std::size_t>(cell)] = 1;
        for (int thing : HereThings(state)) {
            const auto index = static_cast<std::size_t>(thing);
            const ModelThing& each = Thing(thing);
            const int cell = CellOfThing(thing);
            switch (each.kind) {
            case ThingKind::Pickup:
            case ThingKind::MagicItem:
                if (Takeable(thing)) result.reachedThing[index] = 1;
                break;
            case ThingKind::KeyDoor:
            case ThingKind::HandDoor:
            case ThingKind::GemDoor:
            case ThingKind::HasteDoor:
            case ThingKind::BoulderDoor:
            case ThingKind::PlateDoor:
            case ThingKind::SpiderDoor:
            case ThingKind::SinkingWall:
                if (IsOpen(state, thing)) result.reachedThing[index] = 1;
                if (AnyInRegion(each.clickCells)) result.gateSeen[index] = 1;
                for (int heading = 0; heading < 4; ++heading)
                    if (InRegion(model_.Neighbour(cell, heading))) result.gateSeen[index] = 1;
                break;
            default:
                if (InRegion(cell)) result.reachedThing[index] = 1;
                break;
            }
        }
        // A cell stepped on that changes something is reached too (a plate, a teleporter).
        (void)state;
    }

    // The choices: a key spent on a door, a boulder shoved.
    void Branch(const State& state, const std::vector<int>& region, int here, Frontier& queue) {
        for (int thing : HereThings(state)) {
            const ModelThing& each = Thing(thing);
            if (each.kind != ThingKind::KeyDoor || IsOpen(state, thing) || !AnyInRegion(each.clickCells) ||
                Held(state, each.key) <= 0)
                continue;
            State after = state;
            SetFlag(after, thing);
            queue.push_back({std::move(after), here, state.hero, state.hero, RouteAction::Kind::SpendKey, thing});
        }
        // A pyramid device held sends the hero to its mark on the level he is on.
        const auto hereLevel = static_cast<std::size_t>(model_.CellOf(state.hero)[0]);
        for (std::size_t device = 0; device < kPyramidDevices.size(); ++device) {
            const std::vector<int>& targets = model_.deviceTargets[device];
            const int target = hereLevel < targets.size() ? targets[hereLevel] : -1;
            if (target < 0 || InRegion(target) || Held(state, kPyramidDevices[device]) <= 0) continue;
            State after;
            bool ending = false;
            Enter(state, target, after, ending);
            if (onlyLevel_ >= 0 && model_.CellOf(target)[0] != onlyLevel_) continue; // not a way on
            if (!ending) queue.push_back({std::move(after), here, target, state.hero, RouteAction::Kind::UseDevice, kPyramidDevices[device]});
        }
        for (std::size_t boulder = 0; boulder < state.boulders.size(); ++boulder) {
            const int at = state.boulders[boulder];
            for (int heading = 0; heading < 4; ++heading) {
                const int behind = model_.Neighbour(at, (heading + 2) % 4);
                if (!InRegion(behind)) continue;
                int into = -1, beyond = -1;
                if (!StepFree(state, behind, heading, into) || into != at) continue;
                if (!StepFree(state, at, heading, beyond) || BoulderOn(state, beyond)) continue;
                if (pruneDeadBoulders_ && !live_[static_cast<std::size_t>(beyond)]) continue;
                State shoved = state;
                shoved.boulders[boulder] = beyond;
                std::sort(shoved.boulders.begin(), shoved.boulders.end());
                State after;
                bool ending = false;
                Enter(shoved, at, after, ending);
                if (ending) continue;
                queue.push_back({std::move(after), here, at, behind, RouteAction::Kind::Shove, -1});
            }
        }
        (void)region;
    }

    // The cells from which shoves can bring a boulder onto a plate of a boulder door: back from
    // each plate, a cell is live when a boulder on it can be shoved onto a live cell (its way and
    // the hero's cell behind it open, doors taken as open).
    void FindLiveCells() {
        live_.assign(static_cast<std::size_t>(model_.cellCount), 0);
        std::vector<int> stack;
        for (const auto& [door, plates] : boulderPlates_)
            for (int plate : plates)
                if (!live_[static_cast<std::size_t>(plate)]) {
                    live_[static_cast<std::size_t>(plate)] = 1;
                    stack.push_back(plate);
                }
        const auto open = [this](int from, int heading) {
            const int next = model_.Neighbour(from, heading);
            return next >= 0 && model_.open[static_cast<std::size_t>(next)] &&
                   !model_.stepWalled[static_cast<std::size_t>(from)][static_cast<std::size_t>(heading)];
        };
        while (!stack.empty()) {
            const int to = stack.back();
            stack.pop_back();
            for (int heading = 0; heading < 4; ++heading) {
                const int back = (heading + 2) % 4;
                const int from = model_.Neighbour(to, back); // the boulder's cell before the shove
                if (from < 0 || live_[static_cast<std::size_t>(from)] || !open(from, heading)) continue;
                const int hero = model_.Neighbour(from, back);
                if (hero < 0 || !model_.open[static_cast<std::size_t>(hero)] || !open(hero, heading)) continue;
                live_[static_cast<std::size_t>(from)] = 1;
                stack.push_back(from);
            }
        }
    }

    // The cells walked from the first state to `cell`, stepping from `from` in state `at`.
    // With `takenInOrder`, the things taken on the way go there in the order walked; with
    // `actions`, everything done on the way, each with its walk.
    std::vector<int> Route(int at, int from, int cell, std::vector<int>* takenInOrder = nullptr,
                           std::vector<RouteAction>* actions = nullptr) const {
        std::vector<int> chain;
        for (int index = at; index >= 0; index = trail_[static_cast<std::size_t>(index)].parent) chain.push_back(index);
        std::reverse(chain.begin(), chain.end());
        std::vector<int> route;
        const auto put = [&route](int each) {
            if (route.empty() || route.back() != each) route.push_back(each);
        };
        int position = chain.empty() ? from : trail_[static_cast<std::size_t>(chain.front())].state.hero;
        RouteAction next;
        next.walk = {position};
        const auto walkTo = [&](const State& state, const std::vector<int>& goals) {
            const std::vector<int> leg = Walk(state, position, goals);
            next.walk.insert(next.walk.end(), leg.begin() + 1, leg.end());
            position = leg.back();
        };
        const auto done = [&](RouteAction::Kind kind, int thing, int onto) {
            for (int each : next.walk) put(each);
            if (onto >= 0) put(onto);
            next.kind = kind;
            next.thing = thing;
            next.onto = onto;
            if (actions) actions->push_back(std::move(next));
            next = RouteAction{};
        };
        for (std::size_t link = 0; link < chain.size(); ++link) {
            const Trail& step = trail_[static_cast<std::size_t>(chain[link])];
            // What was taken here, each in the state as it stood when it was taken.
            State taking = step.state;
            for (int thing : step.taken) SetFlag(taking, thing, false);
            for (int thing : step.taken) {
                std::vector<int> goals = Thing(thing).clickCells;
                goals.push_back(CellOfThing(thing));
                walkTo(taking, goals);
                SetFlag(taking, thing);
                done(RouteAction::Kind::Work, thing, -1);
                next.walk = {position};
                if (takenInOrder) takenInOrder->push_back(thing);
            }
            // Then on to the next state, or to the last step.
            const Trail* child = link + 1 < chain.size() ? &trail_[static_cast<std::size_t>(chain[link + 1])] : nullptr;
            const RouteAction::Kind how = child ? child->how : RouteAction::Kind::Step;
            const int onto = child ? child->arrival : cell;
            switch (how) {
            case RouteAction::Kind::Step:
                if (!child && from == cell) break; // the route stops where it stands
                walkTo(step.state, {child ? child->departure : from});
                done(how, -1, onto);
                position = child ? child->state.hero : cell;
                break;
            case RouteAction::Kind::Shove:
                walkTo(step.state, {child->departure});
                done(how, -1, onto);
                position = onto;
                break;
            case RouteAction::Kind::SpendKey:
                walkTo(step.state, Thing(child->thing).clickCells);
                done(how, child->thing, -1);
                break;
            case RouteAction::Kind::UseDevice:
                done(how, child->thing, onto);
                position = child->state.hero;
                break;
            case RouteAction::Kind::Work:
                break;
            }
            put(position);
            next.walk = {position};
        }
        return route;
    }
    // The shortest walk within a state's area to the nearest of `goals` (just `from` when none can
    // be reached). A step onto a trap counts as kTrapDetour steps, so the walk goes round what
    // hurts where the way round is short, as a careful player does.
    std::vector<int> Walk(const State& state, int from, const std::vector<int>& goals) const {
        constexpr int kTrapDetour = 8;
        std::vector<int> previous(static_cast<std::size_t>(model_.cellCount), -2);
        std::vector<int> cost(static_cast<std::size_t>(model_.cellCount), -1);
        using Visit = std::pair<int, int>; // cost so far, cell
        std::priority_queue<Visit, std::vector<Visit>, std::greater<>> queue;
        queue.push({0, from});
        cost[static_cast<std::size_t>(from)] = 0;
        previous[static_cast<std::size_t>(from)] = -1;
        int to = -1;
        while (!queue.empty()) {
            const auto [spent, cell] = queue.top();
            queue.pop();
            if (spent > cost[static_cast<std::size_t>(cell)]) continue;
            if (std::find(goals.begin(), goals.end(), cell) != goals.end()) {
                to = cell;
                break;
            }
            for (int heading = 0; heading < 4; ++heading) {
                int next = -1;
                if (!StepFree(state, cell, heading, next) || BoulderOn(state, next)) continue;
                const int reached = spent + (hurts_[static_cast<std::size_t>(next)] ? kTrapDetour : 1);
                if (cost[static_cast<std::size_t>(next)] >= 0 && cost[static_cast<std::size_t>(next)] <= reached) continue;
                // Never across a plate, teleporter or drop that would change what is open.
                if (!eventsAt_[static_cast<std::size_t>(next)].empty()) {
                    State after;
                    bool ending = false;
                    if (Enter(state, next, after, ending)) continue;
                }
                cost[static_cast<std::size_t>(next)] = reached;
                previous[static_cast<std::size_t>(next)] = cell;
                queue.push({reached, next});
            }
        }
        std::vector<int> walk;
        if (to < 0) return {from};
        for (int cell = to; cell >= 0; cell = previous[static_cast<std::size_t>(cell)])
            walk.push_back(cell);
        std::reverse(walk.begin(), walk.end());
        return walk;
    }

    const LevelModel& model_;
    int onlyLevel_;
    bool pruneDeadBoulders_;
    std::vector<std::uint8_t> live_; // per cell: a boulder there can still reach a plate
    int slots_ = 0;
    int plateSlots_ = 0;
    std::vector<int> flagSlot_;
    std::vector<int> plateSlot_;
    std::vector<std::vector<int>> eventsAt_;
    std::vector<int> pileAt_;
    std::vector<std::uint8_t> hurts_; // per cell: a trap there hurts whoever steps in
    std::map<int, std::vector<int>> boulderPlates_;
    std::vector<int> boulders_;
    std::vector<Trail> trail_;
    std::map<int, std::vector<int>> exitRoutes_;
    std::vector<std::vector<int>> thingsOfLevel_; // the things a search looks at, by level
    std::vector<int> keyThings_;                  // keys and gems to take, and key doors
    std::map<int, std::vector<int>> volumesAt_;   // cell -> the secrets, spots and containers whose volume is there
    mutable std::vector<std::uint32_t> seenStamp_; // a cell is in the area flooded last when it holds stamp_
    mutable std::uint32_t stamp_ = 0;
};

class Solver {
public:
    explicit Solver(const LevelModel& model) : model_(model) {}

    Solution Solve() {
        solution_.problems = model_.problems;
        solution_.reached.assign(static_cast<std::size_t>(model_.cellCount), 0);
        solution_.levelRoutes.assign(model_.levels.size(), {});
        std::vector<std::uint8_t> taken(model_.things.size(), 0);
        endingLevels_.clear();
        for (const ModelThing& thing : model_.things)
            if (thing.kind == ThingKind::Ending) endingLevels_.insert(thing.level);

        // The world: from the hero's start to the ending.
        int start = -1;
        for (const ModelThing& thing : model_.things)
            if (thing.kind == ThingKind::Start) start = model_.CellIndex(thing.level, thing.column, thing.row);
        SearchResult world;
        if (start >= 0) {
            world = Run(-1, {start}, [&](const SearchResult& result) { return result.endingReached; });
            solution_.states += world.states;
            solution_.statesBySearch.emplace_back("world", world.states);
            solution_.route = world.route;
            solution_.routeGoals = world.routeGoals;
            solution_.routeActions = world.routeActions;
            Merge(world, taken);
            if (world.gaveUp)
                solution_.problems.push_back({{}, -1, -1, fmt::format("the search of the world gave up after {} states", world.states)});
        } else {
            solution_.problems.push_back({{}, -1, -1, "the hero has no start: no object tagged Hero"});
        }

        // The levels something from another level (or the hero's start) leads into.
        std::vector<bool> ledInto(model_.levels.size(), false);
        for (const ModelThing& thing : model_.things)
            if (thing.kind == ThingKind::Start)
                ledInto[static_cast<std::size_t>(thing.level)] = true;
            else if (thing.target >= 0 && model_.CellOf(thing.target)[0] != thing.level)
                ledInto[static_cast<std::size_t>(model_.CellOf(thing.target)[0])] = true;

        // Each level from where the hero arrives in it.
        for (int level = 0; level < static_cast<int>(model_.levels.size()); ++level) {
            const ModelLevel& each = model_.levels[static_cast<std::size_t>(level)];
            if (each.gallery) {
                SearchGallery(level, taken);
                continue;
            }
            std::vector<int> entries;
            for (const ModelThing& thing : model_.things) {
                if (thing.level != level) continue;
                const bool fromElsewhere = thing.kind == ThingKind::Landing &&
                                           (thing.owner < 0 || model_.things[static_cast<std::size_t>(thing.owner)].level != level);
                if (fromElsewhere || thing.kind == ThingKind::Start)
                    entries.push_back(model_.CellIndex(level, thing.column, thing.row));
            }
            if (!ledInto[static_cast<std::size_t>(level)])
                solution_.problems.push_back({each.key, -1, -1, "nothing leads into it: no stairs, teleporter or drop from another level lands here, nor does the hero start here"});
            if (entries.empty()) continue;
            const SearchResult result = Run(level, entries, [&](const SearchResult& searched) {
                return WayOn(level, searched) && EverythingReached(level, searched);
            });
            solution_.states += result.states;
            solution_.statesBySearch.emplace_back(each.key, result.states);
            Merge(result, taken);
            if (result.gaveUp) {
                solution_.problems.push_back({each.key, -1, -1, fmt::format("the search gave up after {} states", result.states)});
                continue;
            }
            solution_.levelRoutes[static_cast<std::size_t>(level)] = result.route;
            // A level that needs something carried down from above passes when the world's
            // search goes on down from it.
            const bool wentOn = world.endedFrom.contains(level) ||
                                std::any_of(world.moves.begin(), world.moves.end(), [&](const std::pair<int, int>& move) {
                                    return move.first == level && Deeper(level, move.second);
                                });
            if (WayOn(level, result) || wentOn) {
                ++solution_.levels;
                continue;
            }
            Diagnose(level, result);
        }
        if (start >= 0 && !world.endingReached && solution_.problems.empty())
            solution_.problems.push_back({{}, -1, -1, endingLevels_.empty()
                                                          ? std::string("the world has no ending: no WizardEndTrigger")
                                                          : std::string("the ending cannot be reached from the hero's start")});

        // What no search reached, galleries aside.
        for (std::size_t index = 0; index < model_.things.size(); ++index) {
            const ModelThing& thing = model_.things[index];
            if (model_.levels[static_cast<std::size_t>(thing.level)].gallery) continue;
            if (!Counted(thing)) continue;
            if (!taken[index]) {
                solution_.problems.push_back({Key(thing.level), thing.column, thing.row,
                                              fmt::format("the {} cannot be reached", Describe(thing))});
            } else if (thing.kind == ThingKind::Secret) {
                ++solution_.secrets;
            }
        }
        return std::move(solution_);
    }

private:
    std::string Key(int level) const { return model_.levels[static_cast<std::size_t>(level)].key; }

    // A gallery is walked from its doorway only to show what can be reached in it; it needs no
    // way on.
    void SearchGallery(int level, std::vector<std::uint8_t>& taken) {
        std::vector<int> entries;
        for (const ModelThing& thing : model_.things)
            if (thing.level == level && thing.kind == ThingKind::Doorway)
                entries.push_back(model_.CellIndex(level, thing.column, thing.row));
        if (entries.empty()) return;
        const SearchResult result = Run(level, entries, [&](const SearchResult& searched) { return EverythingReached(level, searched); });
        solution_.states += result.states;
        solution_.statesBySearch.emplace_back(model_.levels[static_cast<std::size_t>(level)].key, result.states);
        Merge(result, taken);
    }
    static std::string Describe(const ModelThing& thing) {
        if (thing.kind == ThingKind::Pickup && IsKey(thing.itemID)) return fmt::format("{} (item {})", KeyName(thing.itemID), thing.itemID);
        return thing.label;
    }

    // A search with boulders kept off dead cells, and, when that does not show `enough`, the full
    // search as well; what either reached is reachable.
    SearchResult Run(int level, const std::vector<int>& starts, const std::function<bool(const SearchResult&)>& enough) const {
        SearchResult pruned = Search(model_, level, true).Run(starts, enough);
        if (!pruned.gaveUp && enough(pruned)) return pruned;
        SearchResult full = Search(model_, level, false).Run(starts, enough);
        if (!full.gaveUp) return full;
        // Both stopped short: keep everything either found.
        full.states += pruned.states;
        full.gaveUp = !enough(pruned) || pruned.gaveUp;
        full.endingReached = full.endingReached || pruned.endingReached;
        full.exitLevels.insert(pruned.exitLevels.begin(), pruned.exitLevels.end());
        for (std::size_t cell = 0; cell < full.reachedCell.size(); ++cell)
            full.reachedCell[cell] = full.reachedCell[cell] || pruned.reachedCell[cell];
        for (std::size_t thing = 0; thing < full.reachedThing.size(); ++thing) {
            full.reachedThing[thing] = full.reachedThing[thing] || pruned.reachedThing[thing];
            full.gateSeen[thing] = full.gateSeen[thing] || pruned.gateSeen[thing];
        }
        if (full.route.empty()) {
            full.route = pruned.route;
            full.routeGoals = pruned.routeGoals;
            full.routeActions = pruned.routeActions;
        }
        return full;
    }

    bool WayOn(int level, const SearchResult& result) const {
        return result.endingReached || std::any_of(result.exitLevels.begin(), result.exitLevels.end(),
                                                   [&](int to) { return Deeper(level, to); });
    }
    // Every secret, item and container of the level reached.
    bool EverythingReached(int level, const SearchResult& result) const {
        for (std::size_t index = 0; index < model_.things.size(); ++index) {
            const ModelThing& thing = model_.things[index];
            if (thing.level == level && Counted(thing) && !result.reachedThing[index]) return false;
        }
        return true;
    }
    static bool Counted(const ModelThing& thing) {
        return thing.kind == ThingKind::Pickup || thing.kind == ThingKind::MagicItem ||
               thing.kind == ThingKind::Container || thing.kind == ThingKind::Secret;
    }

    // Whether landing on level `to` from `from` goes on down the route.
    bool Deeper(int from, int to) const {
        const ModelLevel& a = model_.levels[static_cast<std::size_t>(from)];
        const ModelLevel& b = model_.levels[static_cast<std::size_t>(to)];
        if (b.gallery) return false;
        if (endingLevels_.contains(to)) return true;
        return b.number > a.number && a.number >= 0;
    }

    void Merge(const SearchResult& result, std::vector<std::uint8_t>& taken) {
        for (std::size_t cell = 0; cell < result.reachedCell.size(); ++cell)
            solution_.reached[cell] = solution_.reached[cell] || result.reachedCell[cell];
        for (std::size_t thing = 0; thing < taken.size(); ++thing)
            taken[thing] = taken[thing] || result.reachedThing[thing];
    }

    // Names what stops a level: each gate the hero came up to and never got open.
    void Diagnose(int level, const SearchResult& result) {
        const std::size_t before = solution_.problems.size();
        for (std::size_t index = 0; index < model_.things.size(); ++index) {
            const ModelThing& thing = model_.things[index];
            if (thing.level != level || result.reachedThing[index] || !result.gateSeen[index]) continue;
            std::string why;
            switch (thing.kind) {
            case ThingKind::KeyDoor: {
                why = fmt::format("the {} door cannot be opened: no {} lies within reach before it", KeyName(thing.key), KeyName(thing.key));
                for (const ModelThing& key : model_.things)
                    if ((key.kind == ThingKind::Pickup || key.kind == ThingKind::Container) && key.itemID == thing.key && key.level == level)
                        why += fmt::format(" (the one {} cell {},{} lies behind it)",
                                           key.kind == ThingKind::Container ? "in the " + key.label + " on" : std::string("on"),
                                           key.drawColumn, key.drawRow);
                break;
            }
            case ThingKind::GemDoor: {
                why = "the gem door cannot be opened: the three gems do not all lie within reach before it";
                for (int gem : kGemIDs) {
                    const auto found = std::find_if(model_.things.begin(), model_.things.end(), [&](const ModelThing& each) {
                        return (each.kind == ThingKind::Pickup || each.kind == ThingKind::Container) &&
                               each.itemID == gem && each.level == level;
                    });
                    if (found == model_.things.end())
                        why += fmt::format("; no gem {} lies in the level", gem);
                    else if (!result.reachedThing[static_cast<std::size_t>(found - model_.things.begin())])
                        why += fmt::format("; gem {} on cell {},{} lies behind it", gem, found->drawColumn, found->drawRow);
                }
                break;
            }
            case ThingKind::HasteDoor:
                why = "the haste door cannot be passed: no potion of haste (item 139) or haste scroll (item 134) lies within reach before it";
                break;
            case ThingKind::BoulderDoor:
                why = "the boulder puzzle cannot be solved: no way shoves a boulder onto each of its plates";
                break;
            case ThingKind::PlateDoor:
                why = "the plate puzzle cannot be solved: plates 3, 5, 6 and 8 cannot be stepped on with no other between";
                break;
            case ThingKind::SpiderDoor:
                why = "the spider plate puzzle cannot be solved: plates 1 to 4 cannot be stepped on in order";
                break;
            case ThingKind::SinkingWall:
                why = fmt::format("the {} cannot be sunk: its button or levers are out of reach", thing.label);
                break;
            case ThingKind::HandDoor:
                why = fmt::format("the {} cannot be opened: its handles are out of reach", thing.label);
                break;
            default:
                continue;
            }
            solution_.problems.push_back({Key(level), thing.column, thing.row, why});
        }
        if (solution_.problems.size() > before) return;
        // Nothing closed stands in the way: the way on itself is missing or out of reach.
        bool anyExit = false;
        for (const ModelThing& thing : model_.things) {
            if (thing.level != level) continue;
            const bool exit = (thing.kind == ThingKind::Teleporter || thing.kind == ThingKind::Stairs || thing.kind == ThingKind::Drop) &&
                              thing.target >= 0 && Deeper(level, model_.CellOf(thing.target)[0]);
            if (!exit && thing.kind != ThingKind::Ending) continue;
            anyExit = true;
            solution_.problems.push_back({Key(level), thing.column, thing.row, fmt::format("the {} is the way on, and it cannot be reached", thing.label)});
        }
        if (!anyExit)
            solution_.problems.push_back({Key(level), -1, -1, "it has no way on: no stairs, teleporter or drop into a deeper level, nor the ending"});
    }

    const LevelModel& model_;
    Solution solution_;
    std::set<int> endingLevels_;
};

} // namespace

Solution SolveLevels(const LevelModel& model) {
    return Solver(model).Solve();
}

void SolveLoadedLevels(engine::World& world, ContentReport& report) {
    const LevelModel model = LevelModel::Read(world);
    Solution solution = SolveLevels(model);
    report.problems.insert(report.problems.end(), solution.problems.begin(), solution.problems.end());
    report.levels = solution.levels;
    report.secrets = solution.secrets;
    report.states = solution.states;
    report.statesBySearch = solution.statesBySearch;
}

} // namespace game
