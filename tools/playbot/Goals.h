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

private:
    void Work(const Goal& goal);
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
