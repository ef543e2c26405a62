#pragma once
// The content checker: every scene and template builds without a mistake, every saveable thing
// has its own save ID, the item table reads cleanly and draws tiles the atlas has, every item ID
// the game's code relies on is an item of its kind, enemies' templates and loot exist, and the
// route solver proves every level of the Dungeon can be finished. `draskmere --check-content`
// prints its report; the tests and the game's start-up run the same checks.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace game {

struct ContentProblem {
    std::string level; // the level's key ("level1"); empty outside the levels
    int column = -1;   // the cell, when there is one
    int row = -1;
    std::string what;

    // "level NAME cell X,Z: what", "level NAME: what", or "content: what".
    std::string Line() const;
};

struct ContentReport {
    std::vector<ContentProblem> problems;
    int levels = 0;  // levels the route solver walked
    int secrets = 0; // secrets it found within reach
    int states = 0;  // search states the solver visited, for the guide's figures
    std::vector<std::pair<std::string, int>> statesBySearch; // "world" or a level's key, and its states

    bool Passed() const { return problems.empty(); }
    // Every problem a line, then the summary line on success.
    std::string Text() const;
};

// The file checks one at a time: no two things of a scene share a save ID, nor two things
// worked by hand side by side a name; every template
// builds; the item table reads cleanly against the atlas with the items the code uses; every
// enemy's templates and loot and every weapon's shot exist.
void CheckSceneSaveIds(engine::World& world, ContentReport& report);
void CheckSceneClickNames(engine::World& world, ContentReport& report);
// Every crate and barrel placed with loot can give some of it.
void CheckSceneContainers(engine::World& world, ContentReport& report);
void CheckTemplatesBuild(engine::World& world, ContentReport& report);
void CheckItems(const engine::World& world, ContentReport& report);
void CheckEnemies(engine::World& world, ContentReport& report);

// The checks that need no solver: scenes, templates, save IDs, the item table and the atlas's
// tiles, the items the code uses, enemies. `world` reads the content to check (its generators
// added); the scenes are loaded into it one after the other.
void CheckContentFiles(engine::World& world, ContentReport& report);

// The checks the game makes as it starts, quick and waking nothing, and logging nothing: every
// scene builds (a level with a mistake is named with its file, line and cell), every template
// reads, and the item table, where there is one, reads cleanly (against the atlas when there is
// one) with the items the code uses.
void CheckContentAtStart(engine::World& world, ContentReport& report);

// The scene the window shows in place of the game when the content is refused: the problems,
// each with its file and line.
inline constexpr const char* kContentProblemsScene = "Content Problems";
nlohmann::json ContentProblemsScene(const ContentReport& report);

// Everything: the file checks, then the Dungeon built and its levels solved.
ContentReport CheckContent(engine::World& world);

} // namespace game
