#pragma once
// The route solver: from where the hero starts, and for each level from where he arrives in it,
// it searches every cell he can reach, with as state what opens the way (keys and gems picked
// up and spent, doors worked by hand opened, plates stepped on in their puzzle's order, boulders
// where they were shoved, walls sunk, the rock fall, teleporters, stairs and drops). Enemies,
// timing and damage are left out. A level is finished when its way on (stairs, a teleporter or
// a drop into a deeper level) or the ending's trigger is reached; galleries need no way on.

#include "game/content/ContentCheck.h"
#include "game/content/LevelModel.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace game {

// The scene whose levels are solved.
inline constexpr const char* kSolvedScene = "Dungeon";

// One search gives up after this many states (a state is the hero's reachable area with what
// is open, picked up and where the boulders lie).
inline constexpr int kMaxSearchStates = 400000;

// One thing the hero does on the walk from the start, in the order walked: he walks `walk` (from
// where the last one left him to where this one is done; it never crosses a plate, teleporter,
// drop or anything else that changes what is open), then does it.
struct RouteAction {
    enum class Kind {
        Work,      // takes or works `thing` from the walk's last cell: an item, a chest, a handle, a socket
        Step,      // steps from the walk's last cell onto `onto`: a plate, a teleporter, stairs, a drop, the ending
        Shove,     // steps from the walk's last cell against the boulder on `onto`, shoving it one cell on
        SpendKey,  // opens the key door `thing` with its key, from the walk's last cell
        UseDevice, // uses the pyramid device of item ID `thing`, which sets him on `onto`
    };
    Kind kind = Kind::Work;
    int thing = -1;
    int onto = -1;
    std::vector<int> walk;
};

struct Solution {
    std::vector<ContentProblem> problems;
    int levels = 0;  // levels solved (galleries aside)
    int secrets = 0; // secrets within reach (galleries aside)
    int states = 0;  // states searched in all
    std::vector<std::pair<std::string, int>> statesBySearch; // "world" or a level's key, and its states
    std::vector<int> route; // cell indices walked from the start to the end of the world search
    // The things the walk from the start takes or works, in the order walked (a key, a door's
    // keyhole, a plate, a lever): indices into the model's things.
    std::vector<int> routeGoals;
    std::vector<RouteAction> routeActions; // what the walk from the start does, each with its walk
    std::vector<std::vector<int>> levelRoutes; // per level: the walk from where the hero arrives to its way on
    std::vector<std::uint8_t> reached; // per cell index: reached by some search
};

Solution SolveLevels(const LevelModel& model);

// Reads the model of the scene loaded in `world` and solves it; its problems and figures go to
// the report.
void SolveLoadedLevels(engine::World& world, ContentReport& report);

} // namespace game
