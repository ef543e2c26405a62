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

struct Solution {
    std::vector<ContentProblem> problems;
    int levels = 0;  // levels solved (galleries aside)
    int secrets = 0; // secrets within reach (galleries aside)
    int states = 0;  // states searched in all
    std::vector<std::pair<std::string, int>> statesBySearch; // "world" or a level's key, and its states
    std::vector<int> route; // cell indices walked from the start to the end of the world search
    std::vector<std::vector<int>> levelRoutes; // per level: the walk from where the hero arrives to its way on
    std::vector<std::uint8_t> reached; // per cell index: reached by some search
};

Solution SolveLevels(const LevelModel& model);

// Reads the model of the scene loaded in `world` and solves it; its problems and figures go to
// the report.
void SolveLoadedLevels(engine::World& world, ContentReport& report);

} // namespace game
