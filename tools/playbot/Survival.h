#pragma once
// Keeping the hero alive on his walks: the hooks the walker calls between steps. They heal him
// (the healing spell, food and potions, a fountain), take and wear better things found near the
// way (weapons, armour, staffs), learn the scrolls once the spell book is his, fight what stands
// beside him or in his way with the weapon and the staff, step back when low with nothing left to
// heal, and save on coming into a level and before a big fight. Each hook that returns true has
// acted, and the walker reads the state and plans again.

#include "game/inventory/ItemTable.h"
#include "tools/playbot/Player.h"
#include "tools/playbot/Walker.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace playbot {

// A fountain that heals, clicked from one of the open cells beside it.
struct Fountain {
    std::string object; // its path, to click
    int level = -1;
    int cell = -1;      // the model cell it stands in
    std::vector<int> beside;
};

// The healing fountains of the levels the model holds.
std::vector<Fountain> FindFountains(engine::World& world, const game::LevelModel& model);

// How the hero is doing, as the healing rule reads it.
enum class Danger {
    Calm,     // no enemy awake near
    Coming,   // an enemy chases him, not beside him yet
    Fighting, // an enemy stands beside him
};

// Whether the hero should heal now: below half his hit points when calm, below seven tenths when an
// enemy comes (so he goes into the fight fed, not halfway through it), and while fighting below
// four tenths or 9 points.
bool ShouldHeal(double hitPoints, double maxHitPoints, Danger danger);

// What heals: the bag slot of food or a potion, or the chosen healing spell (slot -1).
struct HealChoice {
    int slot = -2; // -2 nothing to heal with
    int itemID = 0;
    double heals = 0;
    bool found() const { return slot != -2; }
};

// The best way to heal `missing` hit points: the healing spell when it is chosen, there is mana for
// it and the wound is as deep as it heals; else the bag's item that heals most without going far
// past what is missing, or, when each heals more, the one that heals least; else the spell.
HealChoice ChooseHeal(const HeroState& state, const std::map<int, game::ItemRow>& items, double missing);

class Survival {
public:
    Survival(Player& player, const std::vector<game::ItemRow>& items, std::vector<Fountain> fountains = {});

    // What the hooks may ask of the route: to go and take or work a goal (walking there and
    // clicking it), and whether a thing lets a walk pass.
    // `stepped`: per cell, whether stepping there acts (a plate, teleporter, pit, rock fall): a
    // move of the hooks' own never goes there, or it would break the route's puzzle order.
    void SetErrands(std::function<bool(const Goal&)> reach, std::function<bool(int thing)> passable,
                    const std::vector<std::uint8_t>* stepped = nullptr) {
        reach_ = std::move(reach);
        passable_ = std::move(passable);
        stepped_ = stepped;
    }
    // Once the hero has walked this many steps on `level`, the game is saved there, left for the
    // main menu and continued with Continue (the second run does this in the middle of level 5).
    void ContinueOnLevel(int level, int afterSteps) {
        continueLevel_ = level;
        continueAfterSteps_ = afterSteps;
    }
    // Whether the save and Continue were made (false when the run never got there, or they failed).
    bool Continued() const { return continued_; }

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
    bool Wanted(const game::ModelThing& thing) const;
    void TakeUsefulPickups();
    void WearBest();
    void DropOutgrown();
    void LearnScrolls();
    void ChooseSpell();
    Danger DangerAt(int here) const;
    bool HealIfNeeded(Danger danger);
    bool DrinkAtFountain();
    void Fight(Walk& walk, int here);
    bool StepBack(int here, int enemyHeading);
    bool CastAhead(int here);
    std::string EnemyKindOn(int cell) const;
    int CellAt(int here, double x, double z) const;
    bool ChargeShooter(int here);
    bool DrinkManaForHealing();
    void Strike();
    double WeaponCoolDown() const;
    void ClearSelection();
    void Save();
    void SaveAndContinue();
    void ObserveLevel();

    Player& player_;
    std::map<int, game::ItemRow> items_; // by item ID
    std::vector<Fountain> fountains_;
    std::set<int> errandsDone_;          // the things gone for
    std::map<int, int> searchedAtStep_;  // per level: the step on it when its useful pickups were last sought
    std::set<int> levelsSaved_;          // the levels saved on coming in
    std::function<bool(const Goal&)> reach_;
    std::function<bool(int thing)> passable_;
    const std::vector<std::uint8_t>* stepped_ = nullptr;
    bool bookOwned_ = false;
    bool onErrand_ = false;
    int levelNow_ = -1;
    int stepsOnLevel_ = 0;
    int levelVisits_ = 0;                         // how many times he came into a level
    std::map<int, std::pair<int, int>> lastDrink_; // per fountain cell: the visit and step of the last drink
    double nextCast_ = 0;        // game seconds when the staff or spell may cast again
    double spellRestsUntil_ = 0; // the spell slot's rest after a healing
    int waitedAt_ = -1;          // the cell where the hero waits for an enemy coming
    int waits_ = 0;
    int charges_ = 0; // steps run at archers
    double lastBigFightSave_ = -1e9; // game seconds
    int continueLevel_ = -1;
    int continueAfterSteps_ = 0;
    bool continued_ = false;
};

} // namespace playbot
