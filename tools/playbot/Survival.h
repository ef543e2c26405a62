#pragma once
// Keeping the hero alive on his walks: the hooks the walker calls between steps. They heal him,
// take and wear better things found near the way, and strike what stands beside him or in his
// way. Each hook that returns true has acted, and the walker reads the state and plans again.

#include "game/inventory/ItemTable.h"
#include "tools/playbot/Player.h"
#include "tools/playbot/Walker.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace playbot {

class Survival {
public:
    Survival(Player& player, const std::vector<game::ItemRow>& items);

    // What the hooks may ask of the route: to go and take or work a goal (walking there and
    // clicking it), and whether a thing lets a walk pass.
    void SetErrands(std::function<bool(const Goal&)> reach, std::function<bool(int thing)> passable) {
        reach_ = std::move(reach);
        passable_ = std::move(passable);
    }

    // Before each step of a walk, wherever the hero stands.
    void BeforeStep(Walk& walk);
    // Before each step, with the hero on cell `here` of the model.
    bool ActBeside(Walk& walk, int here);
    // After a step towards cell `next` did not move the hero.
    bool ActWhenBlocked(Walk& walk, int next);

private:
    bool Heals(int item) const;
    int Worth(int item, int wearKind) const;
    bool Better(int item) const;
    void TakeUsefulPickups();
    void WearBest();
    void HealWhenHurt();
    void Strike();

    Player& player_;
    std::map<int, game::ItemRow> items_; // by item ID
    std::set<int> levelsSearched_;       // the levels whose useful pickups were sought
    std::function<bool(const Goal&)> reach_;
    std::function<bool(int thing)> passable_;
};

} // namespace playbot
