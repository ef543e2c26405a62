#pragma once
// The run through the game: the intro, New game, then each goal of the route in the solver's
// order, walked to and worked (taken, clicked, opened), to the Outro; and how the run ends.

#include "tools/playbot/Planner.h"
#include "tools/playbot/Player.h"
#include "tools/playbot/Report.h"
#include "tools/playbot/Survival.h"
#include "tools/playbot/Walker.h"

#include <vector>

namespace playbot {

class Goals {
public:
    Goals(Player& player, Walker& walker, Survival& survival, std::vector<Goal> goals, int secretsInWorld);

    // Plays from the intro; the exit status: 0 at the end asked for, 1 stuck (what is printed says
    // where).
    int Play();
    // Walks to a goal and works it there. False when stuck or dead.
    bool Reach(const Goal& goal, bool mayRunErrands = true);
    // Printed as a table before the run's last line.
    void SetReport(const DifficultyReport* report) { report_ = report; }

    // For working on the route alone: the console's god mode is typed once the hero may move.
    // Never for a real run.
    bool devGod = false;
    // What the solver found standing in the way (a key nowhere within reach of its door): where
    // its route stops short, the bot says which of these holds it on its level.
    std::vector<game::ContentProblem> problems;

private:
    // Does at the goal what it is there for: steps onto it, shoves, clicks its handles, opens it.
    bool Work(const Goal& goal);
    void OpenContainer(const Goal& goal);
    // Clicks the handles `which` (indices into the thing's handles; empty: the one in reach).
    bool ClickHandles(const Goal& goal, const std::vector<int>& which);
    // Faces a handle and clicks it, turning on where the click finds it nowhere on the screen.
    bool ClickHandle(const game::ModelHandle& handle);
    bool UseDevice(const Goal& goal);
    void DrinkHaste();
    // Whether the route needs the item in the bag once taken.
    static bool MustCarry(int itemID);
    // How many of the item he carries.
    int Count(int itemID) const;
    // Takes a rope lying within reach on `level` unless the bag holds one.
    void FetchRope(int level);
    // The heading from the hero's cell towards a point of the world.
    int HeadingTowards(float x, float z) const;
    int Done();
    // Where the hero last stood in the dungeon, and the goal he was after.
    int Stuck(const std::string& goal);

    Player& player_;
    Walker& walker_;
    std::vector<Goal> goals_;
    int secretsInWorld_ = 0; // the secrets the solver found within reach
    const DifficultyReport* report_ = nullptr;
};

} // namespace playbot
