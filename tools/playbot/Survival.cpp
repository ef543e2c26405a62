#include "tools/playbot/Survival.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCells.h"
#include "game/spells/SpellTable.h"
#include "game/world/Consumable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace playbot {

namespace {

constexpr int kStrikesBeforeGivingUp = 60;
// The table's kinds of things.
constexpr int kWeaponKind = 1, kMagicKind = 3, kHealKind = 4, kManaKind = 5, kHealAndManaKind = 6, kScrollKind = 10;
constexpr int kAntidote = 159;
constexpr int kHealingSpell = 6;
constexpr double kHealingSpellHeals = 10;
constexpr double kHealingSpellMana = game::kSpells[kHealingSpell - 1].selfManaCost;
constexpr double kSpellMana = 10;      // a flying spell's mana
using game::kCellSize;
constexpr int kFarthestErrand = 40;    // cells
constexpr int kFarthestFountain = 30;  // cells
constexpr int kWaitsForAComingEnemy = 6;
constexpr int kStepsBetweenSearches = 30;
constexpr int kStepsBetweenDrinks = 80;
constexpr std::size_t kFarthestCharge = 8; // cells of a walk at an archer
constexpr int kChargesPerWalk = 40;
constexpr double kBigFightHealth = 50; // an enemy this strong, or two at once, is a big fight
constexpr double kSecondsBetweenFightSaves = 90;

// What the hero wears and where: the table's kind, its equipment slot and the slot's name.
struct Wearable {
    int kind;
    int slot;
    const char* slotName;
};
constexpr std::array<Wearable, 6> kWearables{{{kWeaponKind, 0, "Weapon Slot"},
                                              {kMagicKind, 1, "Magic Slot"},
                                              {2, 2, "Armor Slot"},
                                              {7, 3, "Helmet Slot"},
                                              {8, 4, "Leg Slot"},
                                              {9, 5, "Feet Slot"}}};

// The flying spells, best first, cast when no healing spell is learned.
constexpr int kAttackSpells[] = {4, 8, 12, 1};

enum class Element { None, Fire, Poison, Air };

Element SpellElement(int number) {
    if (number >= 1 && number <= 5) return Element::Fire;
    if (number >= 12 && number <= 15) return Element::Poison;
    if (number >= 16) return Element::Air;
    return Element::None;
}

Element StaffElement(int itemID) {
    switch (itemID) {
    case 45: return Element::Fire;
    case 47: return Element::Poison;
    case 48: return Element::Air;
    default: return Element::None;
    }
}

// Dragons drink fire, slimes poison, ghosts air: a shot of their own element heals them.
bool ShootsFromAfar(const std::string& kind) {
    return kind == "SkeletonArcher";
}

Element HealsEnemy(const std::string& kind) {
    if (kind == "Dragon") return Element::Fire;
    if (kind == "Slime") return Element::Poison;
    if (kind == "Ghost") return Element::Air;
    return Element::None;
}

double DistanceInCells(const HeroState& state, const HeroState::Enemy& enemy) {
    return std::hypot(enemy.x - state.x, enemy.z - state.z) / kCellSize;
}

} // namespace

std::vector<Fountain> FindFountains(engine::World& world, const game::LevelModel& model) {
    std::vector<Fountain> fountains;
    for (game::Consumable* consumable : world.FindObjectsOfType<game::Consumable>()) {
        if (consumable->Type != game::Consumable::LootType::Red || consumable->Health <= 0) continue;
        const engine::Vector3 at = consumable->gameObject().transform().Position();
        for (std::size_t level = 0; level < model.levels.size(); ++level) {
            const game::LevelCells* cells = model.levels[level].cells;
            if (!cells) continue;
            const auto cell = cells->NearestCell(at);
            if (!cell || std::abs(cell->centre.x - at.x) > kCellSize / 2 || std::abs(cell->centre.z - at.z) > kCellSize / 2 ||
                std::abs(cell->centre.y - at.y) > kCellSize)
                continue;
            Fountain fountain{consumable->gameObject().Path(), static_cast<int>(level),
                              model.CellIndex(static_cast<int>(level), cell->column, cell->row), {}};
            for (int heading = 0; heading < 4; ++heading) {
                const int beside = model.Neighbour(fountain.cell, heading);
                if (beside >= 0 && model.open[static_cast<std::size_t>(beside)]) fountain.beside.push_back(beside);
            }
            if (!fountain.beside.empty()) fountains.push_back(std::move(fountain));
            break;
        }
    }
    return fountains;
}

bool ShouldHeal(double hitPoints, double maxHitPoints, Danger danger) {
    if (maxHitPoints <= 0) return false;
    switch (danger) {
    case Danger::Calm: return hitPoints < 0.5 * maxHitPoints;
    case Danger::Coming: return hitPoints < 0.7 * maxHitPoints;
    case Danger::Fighting: return hitPoints < std::max(0.4 * maxHitPoints, 9.0);
    }
    return false;
}

HealChoice ChooseHeal(const HeroState& state, const std::map<int, game::ItemRow>& items, double missing) {
    HealChoice choice;
    const bool spellReady = state.chosenSpell == kHealingSpell && state.mana >= kHealingSpellMana;
    if (spellReady && missing >= kHealingSpellHeals * 0.8) {
        choice.slot = -1;
        choice.heals = kHealingSpellHeals;
        return choice;
    }
    HealChoice fitting, smallest;
    for (const auto& [slot, item] : state.inventory) {
        if (slot < 6) continue;
        const auto row = items.find(item);
        if (row == items.end() || (row->second.equipType != kHealKind && row->second.equipType != kHealAndManaKind)) continue;
        const double heals = row->second.health;
        if (heals <= 0) continue;
        // A little past what is missing is no waste worth keeping the hero hurt for.
        if (heals <= missing + 2 && heals > fitting.heals) fitting = {slot, item, heals};
        if (!smallest.found() || heals < smallest.heals) smallest = {slot, item, heals};
    }
    if (fitting.found()) return fitting;
    if (smallest.found()) return smallest;
    if (spellReady) {
        choice.slot = -1;
        choice.heals = kHealingSpellHeals;
    }
    return choice;
}

Survival::Survival(Player& player, const std::vector<game::ItemRow>& items, std::vector<Fountain> fountains)
    : player_(player), fountains_(std::move(fountains)) {
    for (const game::ItemRow& row : items) items_[row.itemID] = row;
}

void Survival::BeforeStep(Walk& walk) {
    ObserveLevel();
    const int here = player_.CellNow();
    if (here < 0 || player_.State().scene != "Dungeon") return;
    ++stepsOnLevel_;
    const Danger danger = DangerAt(here);
    if (danger == Danger::Calm) charges_ = 0;
    if (HealIfNeeded(danger)) return;
    if (danger == Danger::Coming && player_.game.GameSeconds() - lastBigFightSave_ > kSecondsBetweenFightSaves) {
        const HeroState& state = player_.State();
        const long coming = std::count_if(state.enemies.begin(), state.enemies.end(),
                                          [&](const HeroState::Enemy& enemy) { return enemy.chasing && DistanceInCells(state, enemy) < 4; });
        const bool strong = std::any_of(state.enemies.begin(), state.enemies.end(), [&](const HeroState::Enemy& enemy) {
            return enemy.chasing && enemy.health >= kBigFightHealth && DistanceInCells(state, enemy) < 4;
        });
        // A careful player saves before a big fight, while the enemies are still on their way.
        if (coming >= 2 || strong) {
            lastBigFightSave_ = player_.game.GameSeconds();
            Save();
            return;
        }
    }
    if (danger != Danger::Calm || !walk.mayRunErrands || onErrand_) return;
    if (continueLevel_ >= 0 && !continued_ && player_.State().level == continueLevel_ && stepsOnLevel_ >= continueAfterSteps_) {
        SaveAndContinue();
        return;
    }
    LearnScrolls();
    if (DrinkAtFountain()) return;
    TakeUsefulPickups();
}

bool Survival::ActBeside(Walk& walk, int here) {
    const int heading = player_.EnemyBeside(here);
    if (heading >= 0) {
        if (walk.strikes >= kStrikesBeforeGivingUp) return false;
        Fight(walk, here);
        return true;
    }
    // An enemy on its way: a shot while it comes, else wait for it here, so the first blow is the
    // hero's; but an archer shoots from afar and is run at.
    if (DangerAt(here) != Danger::Coming) return false;
    if (CastAhead(here)) return true;
    if (ChargeShooter(here)) return true;
    if (waitedAt_ != here) waitedAt_ = here, waits_ = 0;
    if (waits_++ >= kWaitsForAComingEnemy) return false;
    player_.Wait(0.3);
    return true;
}

// The cell of the model a world point lies on, on the level of cell `here`, or -1.
int Survival::CellAt(int here, double x, double z) const {
    const game::LevelModel& model = player_.model;
    const int level = model.cellLevel[static_cast<std::size_t>(here)];
    const game::LevelCells* cells = model.levels[static_cast<std::size_t>(level)].cells;
    const auto cell = cells ? cells->NearestCell({static_cast<float>(x), 0, static_cast<float>(z)}) : std::nullopt;
    return cell ? model.CellIndex(level, cell->column, cell->row) : -1;
}

bool Survival::ChargeShooter(int here) {
    const HeroState& state = player_.State();
    const game::LevelModel& model = player_.model;
    std::vector<int> shortest;
    for (const HeroState::Enemy& enemy : state.enemies) {
        if (!enemy.chasing || !ShootsFromAfar(enemy.kind) || DistanceInCells(state, enemy) > 5) continue;
        const int at = CellAt(here, enemy.x, enemy.z);
        if (at < 0) continue;
        std::vector<int> beside;
        for (int heading = 0; heading < 4; ++heading)
            if (const int cell = model.Neighbour(at, heading); cell >= 0 && model.open[static_cast<std::size_t>(cell)]) beside.push_back(cell);
        std::vector<int> walk = FindPath(model, here, beside, passable_, stepped_);
        if (walk.size() >= 2 && walk.size() <= kFarthestCharge && (shortest.empty() || walk.size() < shortest.size()))
            shortest = std::move(walk);
    }
    if (shortest.empty() || charges_++ >= kChargesPerWalk) return false;
    player_.Face(StepHeading(model, here, shortest[1]));
    player_.game.Send("tap s");
    player_.Settle();
    return true;
}

bool Survival::ActWhenBlocked(Walk& walk, int next) {
    if (!player_.EnemyOn(next) || walk.strikes++ >= kStrikesBeforeGivingUp) return false;
    Strike();
    return true;
}

void Survival::Fight(Walk& walk, int here) {
    const HeroState& state = player_.State();
    const int heading = player_.EnemyBeside(here);
    if (HealIfNeeded(Danger::Fighting)) return;
    // Low with nothing left to heal: a step back, so the enemy has to follow before it strikes again.
    if (state.hitPoints < 0.3 * state.maxHitPoints && StepBack(here, heading)) return;
    player_.Face(heading);
    ++walk.strikes;
    Strike();
}

bool Survival::StepBack(int here, int enemyHeading) {
    const game::LevelModel& model = player_.model;
    const int away = (enemyHeading + 2) % 4;
    const int behind = model.Neighbour(here, away);
    if (behind < 0 || !model.open[static_cast<std::size_t>(behind)] || model.stepWalled[static_cast<std::size_t>(here)][static_cast<std::size_t>(away)] ||
        player_.EnemyOn(behind) || (stepped_ && (*stepped_)[static_cast<std::size_t>(behind)]))
        return false;
    const int blocker = model.stepBlocker[static_cast<std::size_t>(here)][static_cast<std::size_t>(away)];
    if (blocker >= 0 && passable_ && !passable_(blocker)) return false;
    player_.Face(enemyHeading);
    player_.game.Send("tap x");
    player_.Settle();
    return player_.CellNow() != here;
}

// A shot at the nearest enemy coming along a straight open line within four cells: the staff's,
// or the chosen flying spell's when no healing spell holds the slot. Mana for one healing is kept.
bool Survival::CastAhead(int here) {
    const HeroState& state = player_.State();
    const double seconds = player_.game.GameSeconds();
    if (seconds < nextCast_) return false;
    const game::LevelModel& model = player_.model;
    int staff = 0;
    for (const auto& [slot, item] : state.inventory)
        if (slot == 1) staff = item;
    const auto staffRow = items_.find(staff);
    const bool hasStaff = staffRow != items_.end() && staffRow->second.manaCost > 0;
    const bool healingLearned = std::find(state.spells.begin(), state.spells.end(), kHealingSpell) != state.spells.end();
    const double reserve = healingLearned ? kHealingSpellMana : 0;
    const bool attackSpellChosen = state.chosenSpell > 0 && state.chosenSpell != kHealingSpell &&
                                   game::SpellByNumber(state.chosenSpell)->kind == game::SpellKind::Projectile;
    for (int heading = 0; heading < 4; ++heading) {
        int cell = here;
        for (int distance = 1; distance <= 4; ++distance) {
            if (model.stepWalled[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)]) break;
            const int blocker = model.stepBlocker[static_cast<std::size_t>(cell)][static_cast<std::size_t>(heading)];
            if (blocker >= 0 && passable_ && !passable_(blocker)) break;
            cell = model.Neighbour(cell, heading);
            if (cell < 0 || !model.open[static_cast<std::size_t>(cell)]) break;
            if (!player_.EnemyOn(cell)) continue;
            if (distance == 1) return false; // beside him: the weapon's turn
            const char* key = nullptr;
            double coolDown = 0;
            if (hasStaff && state.mana >= staffRow->second.manaCost + reserve &&
                StaffElement(staff) != HealsEnemy(EnemyKindOn(cell))) {
                key = "tap 2", coolDown = staffRow->second.coolDown;
            } else if (attackSpellChosen && state.mana >= kSpellMana + reserve &&
                       SpellElement(state.chosenSpell) != HealsEnemy(EnemyKindOn(cell))) {
                key = "tap 3", coolDown = game::SpellByNumber(state.chosenSpell)->coolDown;
            }
            if (!key) return false;
            player_.Face(heading);
            player_.game.Send(key);
            nextCast_ = player_.game.GameSeconds() + coolDown;
            player_.Wait(0.3);
            return true;
        }
    }
    return false;
}

std::string Survival::EnemyKindOn(int cell) const {
    const HeroState& state = player_.State();
    const auto [level, column, row] = player_.model.CellOf(cell);
    const engine::Vector3 centre = player_.model.levels[static_cast<std::size_t>(level)].cells->CellCentre(column, row);
    for (const HeroState::Enemy& enemy : state.enemies)
        if (std::abs(enemy.x - centre.x) < 1 && std::abs(enemy.z - centre.z) < 1) return enemy.kind;
    return {};
}

double Survival::WeaponCoolDown() const {
    for (const auto& [slot, item] : player_.State().inventory)
        if (slot == 0)
            if (const auto row = items_.find(item); row != items_.end() && row->second.coolDown > 0) return row->second.coolDown;
    return 0.5; // bare hands
}

void Survival::Strike() {
    player_.game.Send("tap 1");
    player_.Wait(WeaponCoolDown() + 0.05);
}

Danger Survival::DangerAt(int here) const {
    const HeroState& state = player_.State();
    if (player_.EnemyBeside(here) >= 0) return Danger::Fighting;
    for (const HeroState::Enemy& enemy : state.enemies)
        if (enemy.chasing && DistanceInCells(state, enemy) <= 3.5) return Danger::Coming;
    return Danger::Calm;
}

bool Survival::HealIfNeeded(Danger danger) {
    const HeroState& state = player_.State();
    if (!ShouldHeal(state.hitPoints, state.maxHitPoints, danger)) return false;
    const double seconds = player_.game.GameSeconds();
    HeroState hoped = state;
    if (seconds < spellRestsUntil_) hoped.chosenSpell = 0; // the spell slot rests after a cast
    const HealChoice choice = ChooseHeal(hoped, items_, state.maxHitPoints - state.hitPoints);
    if (!choice.found()) return DrinkManaForHealing();
    if (choice.slot == -1) {
        player_.game.Send("tap 3");
        spellRestsUntil_ = seconds + game::SpellByNumber(kHealingSpell)->coolDown + 0.1;
    } else {
        player_.game.Send(fmt::format("use {}", choice.slot));
    }
    player_.Wait(0.2);
    return true;
}

// With no food left and the healing spell chosen, a mana potion gives the spell its mana.
bool Survival::DrinkManaForHealing() {
    const HeroState& state = player_.State();
    if (state.chosenSpell != kHealingSpell || state.mana >= kHealingSpellMana) return false;
    for (const auto& [slot, item] : state.inventory) {
        const auto row = items_.find(item);
        if (slot < 6 || row == items_.end() || row->second.equipType != kManaKind) continue;
        player_.game.Send(fmt::format("use {}", slot));
        player_.Wait(0.2);
        return true;
    }
    return false;
}

bool Survival::DrinkAtFountain() {
    const HeroState& state = player_.State();
    if (state.maxHitPoints <= 0 || state.hitPoints >= 0.6 * state.maxHitPoints || !reach_) return false;
    const int here = player_.CellNow();
    const Fountain* nearest = nullptr;
    std::size_t nearestSteps = kFarthestFountain + 1;
    for (const Fountain& fountain : fountains_) {
        if (fountain.level != player_.model.cellLevel[static_cast<std::size_t>(here)]) continue;
        // Not back to the same fountain every few steps: what hurts him between (a trap on the
        // way) would hold him there for ever.
        if (const auto last = lastDrink_.find(fountain.cell);
            last != lastDrink_.end() && last->second.first == levelVisits_ && stepsOnLevel_ - last->second.second < kStepsBetweenDrinks)
            continue;
        const std::vector<int> walk = FindPath(player_.model, here, fountain.beside, passable_);
        if (!walk.empty() && walk.size() < nearestSteps) nearest = &fountain, nearestSteps = walk.size();
    }
    if (!nearest) return false;
    Goal goal;
    goal.label = "the fountain";
    goal.object = nearest->object;
    goal.level = nearest->level;
    goal.cells = nearest->beside;
    onErrand_ = true;
    const bool there = reach_(goal);
    onErrand_ = false;
    if (!there) return false;
    lastDrink_[nearest->cell] = {levelVisits_, stepsOnLevel_};
    player_.Face(StepHeading(player_.model, player_.CellNow(), nearest->cell));
    // Each drink heals a little; he drinks until whole, or until the fountain gives no more.
    for (int drink = 0; drink < 12 && player_.State().hitPoints < player_.State().maxHitPoints; ++drink) {
        const double before = player_.State().hitPoints;
        player_.game.Send("click " + Quoted(nearest->object));
        player_.Wait(0.5);
        if (player_.game.EarlierHadError() || player_.State().hitPoints <= before) break;
    }
    return true;
}

bool Survival::Heals(int item) const {
    const auto row = items_.find(item);
    return row != items_.end() && (row->second.equipType == kHealKind || row->second.equipType == kHealAndManaKind);
}

// How good an item is in its equipment slot (a weapon's damage, a staff's tier, else its armour),
// or 0 when it is worn in none. A staff casts, so any staff is better than a ring.
int Survival::Worth(int item, int wearKind) const {
    const auto row = items_.find(item);
    if (row == items_.end() || row->second.equipType != wearKind) return 0;
    if (wearKind == kWeaponKind) return row->second.damage;
    if (wearKind == kMagicKind && row->second.manaCost > 0) return 100 + row->second.manaCost;
    return std::max(row->second.armor, 1);
}

// Whether an item is better than the best of its kind he has (worn or in the bag).
bool Survival::Better(int item) const {
    for (const Wearable& wearable : kWearables) {
        const int worth = Worth(item, wearable.kind);
        if (worth == 0) continue;
        int had = 0;
        for (const auto& [slot, held] : player_.State().inventory)
            if (slot == wearable.slot || slot >= 6) had = std::max(had, Worth(held, wearable.kind));
        return worth > had;
    }
    return false;
}

bool Survival::Wanted(const game::ModelThing& thing) const {
    using game::ThingKind;
    if (thing.kind == ThingKind::MagicItem) return !bookOwned_ && thing.label == "SpellBook";
    if (thing.kind != ThingKind::Pickup && thing.kind != ThingKind::Container) return false;
    if (thing.itemID <= 0) return false;
    const auto row = items_.find(thing.itemID);
    const bool scroll = row != items_.end() && row->second.equipType == kScrollKind;
    const bool mana = row != items_.end() && row->second.equipType == kManaKind;
    return Heals(thing.itemID) || Better(thing.itemID) || thing.itemID == kAntidote || scroll || mana;
}

// On a level first come to, the food, potions, scrolls, the spell book and better weapons, staffs
// and armour lying near the way (or held in a chest, crate or barrel there) are taken first, and
// the best of each is worn.
void Survival::TakeUsefulPickups() {
    const game::LevelModel& model = player_.model;
    const int here = player_.CellNow();
    if (here < 0 || !reach_) return;
    // Sought on coming into a level, and again every so often as the way leads on through it.
    const auto searched = searchedAtStep_.find(player_.State().level);
    if (searched != searchedAtStep_.end() && stepsOnLevel_ - searched->second < kStepsBetweenSearches) return;
    searchedAtStep_[player_.State().level] = stepsOnLevel_;
    onErrand_ = true;
    for (;;) {
        std::vector<int> path;
        int chosen = -1;
        const int now = player_.CellNow();
        if (now < 0) break;
        for (std::size_t index = 0; index < model.things.size(); ++index) {
            const game::ModelThing& thing = model.things[index];
            if (errandsDone_.contains(static_cast<int>(index)) || thing.level != model.cellLevel[static_cast<std::size_t>(now)]) continue;
            if (!Wanted(thing)) continue;
            std::vector<int> walk = FindPath(model, now, GoalOf(model, static_cast<int>(index)).cells, passable_);
            if (walk.empty() || static_cast<int>(walk.size()) > kFarthestErrand || (!path.empty() && walk.size() >= path.size()))
                continue;
            path = std::move(walk);
            chosen = static_cast<int>(index);
        }
        if (chosen < 0) break;
        errandsDone_.insert(chosen); // taken, or not to be had: not sought again
        if (!reach_(GoalOf(model, chosen))) break;
        if (model.things[static_cast<std::size_t>(chosen)].kind == game::ThingKind::MagicItem && !player_.game.EarlierHadError())
            bookOwned_ = true;
        WearBest();
        LearnScrolls();
    }
    onErrand_ = false;
}

void Survival::WearBest() {
    for (const Wearable& wearable : kWearables) {
        int worn = 0, best = 0, bestSlot = -1, bestItem = 0;
        for (const auto& [slot, item] : player_.State().inventory) {
            if (slot == wearable.slot) worn = Worth(item, wearable.kind);
            else if (slot >= 6 && Worth(item, wearable.kind) > best) best = Worth(item, wearable.kind), bestSlot = slot, bestItem = item;
        }
        if (bestSlot < 0 || best <= worn) continue;
        player_.game.Send("tap i");
        player_.game.Send("seconds 0.5");
        player_.game.Send(fmt::format("drag \"Canvas/Inventory Page/Bag/Bag Slot {}/Item{}(Clone)\" \"Canvas/Inventory Page/Equipment/{}\"",
                                      bestSlot, bestItem, wearable.slotName));
        player_.game.Send("tap escape");
        ClearSelection();
        player_.Wait(0.5);
    }
    DropOutgrown();
}

// What was worn before the better thing keeps a bag slot the keys and food need: it is dropped
// (dragged out of the panels).
void Survival::DropOutgrown() {
    std::vector<std::pair<int, int>> outgrown;
    for (const auto& [slot, item] : player_.State().inventory) {
        if (slot < 6) continue;
        for (const Wearable& wearable : kWearables) {
            const int worth = Worth(item, wearable.kind);
            if (worth == 0) continue;
            int worn = 0;
            for (const auto& [wornSlot, wornItem] : player_.State().inventory)
                if (wornSlot == wearable.slot) worn = Worth(wornItem, wearable.kind);
            if (worth <= worn) outgrown.emplace_back(slot, item);
        }
    }
    if (outgrown.empty()) return;
    player_.game.Send("tap i");
    player_.game.Send("seconds 0.5");
    for (const auto& [slot, item] : outgrown)
        player_.game.Send(fmt::format("drag \"Canvas/Inventory Page/Bag/Bag Slot {}/Item{}(Clone)\" \"Canvas/Inventory Page/Drop Hint\"",
                                      slot, item));
    player_.game.Send("tap escape");
    ClearSelection();
    player_.Wait(0.5);
}

// Scrolls are read (clicked in the bag) once the spell book is his; then the spell slot takes the
// healing spell, or the best flying spell while he has no healing.
void Survival::LearnScrolls() {
    if (!bookOwned_) return;
    bool learned = false;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [slot, item] : player_.State().inventory) {
            const auto row = items_.find(item);
            if (slot < 6 || row == items_.end() || row->second.equipType != kScrollKind) continue;
            player_.game.Send(fmt::format("use {}", slot));
            player_.Wait(0.3);
            learned = more = !player_.game.EarlierHadError();
            break;
        }
    }
    if (learned || player_.State().chosenSpell == 0) ChooseSpell();
}

void Survival::ChooseSpell() {
    const HeroState& state = player_.State();
    const auto learned = [&](int number) { return std::find(state.spells.begin(), state.spells.end(), number) != state.spells.end(); };
    int wanted = learned(kHealingSpell) ? kHealingSpell : 0;
    for (const int number : kAttackSpells)
        if (!wanted && learned(number)) wanted = number;
    if (!wanted || state.chosenSpell == wanted) return;
    player_.game.Send("tap b");
    player_.game.Send("seconds 0.5");
    player_.game.Send(fmt::format("click \"Canvas/Spell Book Page/{}\"", game::SpellByNumber(wanted)->bookFlag));
    player_.game.Send("tap b");
    ClearSelection();
    player_.Wait(0.3);
}

// A button clicked stays the UI's selected object, and the next press on the world only clears
// that: a press on the empty view above the hero clears it, as a player clicks once more.
void Survival::ClearSelection() {
    GameSession& game = player_.game;
    game.Send("pointer 640 690");
    game.Send("mouse 0 down");
    game.Send("frames 1");
    game.Send("mouse 0 up");
    game.Send("frames 1");
}

void Survival::Save() {
    GameSession& game = player_.game;
    game.Send("tap escape");
    game.Send("seconds 0.3");
    game.Send("click \"Canvas/In-Game Menu/Menu/Save\"");
    player_.Wait(1.2);
    if (player_.State().frozen) {
        game.Send("tap escape"); // the menu stayed open
        player_.Wait(0.3);
    }
    ClearSelection();
}

void Survival::SaveAndContinue() {
    GameSession& game = player_.game;
    Save();
    game.Send("tap escape");
    game.Send("seconds 0.3");
    game.Send("click \"Canvas/In-Game Menu/Menu/Main Menu\"");
    player_.Wait(3);
    for (int wait = 0; wait < 10 && player_.State().scene != "MainMenu"; ++wait) player_.Wait(0.5);
    if (player_.State().scene != "MainMenu") return;
    game.Send("click \"Canvas/Menu/Continue\"");
    const auto loading = [&] {
        const HeroState& state = player_.State();
        return state.scene != "Dungeon" || state.frozen || !state.hasHero;
    };
    player_.Wait(1);
    for (int wait = 0; wait < 30 && loading(); ++wait) player_.Wait(0.5);
    continued_ = !loading();
    std::fprintf(stderr, "playbot: %s on level %d after %d steps there\n",
                 continued_ ? "saved, went to the main menu and continued" : "could not continue", continueLevel_, stepsOnLevel_);
}

// A careful player saves on coming into a level.
void Survival::ObserveLevel() {
    const HeroState& state = player_.State();
    if (state.scene != "Dungeon" || !state.hasHero || state.level == levelNow_) return;
    levelNow_ = state.level;
    stepsOnLevel_ = 0;
    ++levelVisits_;
    if (state.frozen || !levelsSaved_.insert(state.level).second || player_.CellNow() < 0) return;
    if (DangerAt(player_.CellNow()) == Danger::Calm) Save();
}

} // namespace playbot
