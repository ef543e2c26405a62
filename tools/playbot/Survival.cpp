#include "tools/playbot/Survival.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace playbot {

namespace {

constexpr int kStrikesBeforeGivingUp = 40;
constexpr int kWeaponKind = 1; // the table's kind of a weapon

// What the hero wears and where: the table's kind, its equipment slot and the slot's name.
struct Wearable {
    int kind;
    int slot;
    const char* slotName;
};
constexpr std::array<Wearable, 5> kWearables{
    {{kWeaponKind, 0, "Weapon Slot"}, {2, 2, "Armor Slot"}, {7, 3, "Helmet Slot"}, {8, 4, "Leg Slot"}, {9, 5, "Feet Slot"}}};

} // namespace

Survival::Survival(Player& player, const std::vector<game::ItemRow>& items) : player_(player) {
    for (const game::ItemRow& row : items) items_[row.itemID] = row;
}

void Survival::BeforeStep(Walk& walk) {
    HealWhenHurt();
    if (walk.mayRunErrands) TakeUsefulPickups();
}

bool Survival::ActBeside(Walk& walk, int here) {
    const int heading = player_.EnemyBeside(here);
    if (heading < 0 || walk.strikes++ >= kStrikesBeforeGivingUp) return false;
    player_.Face(heading);
    Strike();
    return true;
}

bool Survival::ActWhenBlocked(Walk& walk, int next) {
    if (!player_.EnemyOn(next) || walk.strikes++ >= kStrikesBeforeGivingUp) return false;
    Strike();
    return true;
}

void Survival::Strike() {
    player_.game.Send("tap 1");
    player_.Wait(0.6);
}

bool Survival::Heals(int item) const {
    const auto row = items_.find(item);
    constexpr int kHealKind = 4, kHealAndManaKind = 6; // the table's "heal" and "both"
    return row != items_.end() && (row->second.equipType == kHealKind || row->second.equipType == kHealAndManaKind);
}

// How good an item is in its equipment slot (a weapon's damage, else its armour), or 0 when it is
// worn in none.
int Survival::Worth(int item, int wearKind) const {
    const auto row = items_.find(item);
    if (row == items_.end() || row->second.equipType != wearKind) return 0;
    return wearKind == kWeaponKind ? row->second.damage : std::max(row->second.armor, 1);
}

// Whether an item is better than what its slot holds now.
bool Survival::Better(int item) const {
    for (const Wearable& wearable : kWearables) {
        const int worth = Worth(item, wearable.kind);
        if (worth == 0) continue;
        int worn = 0;
        for (const auto& [held, heldItem] : player_.State().inventory)
            if (held == wearable.slot) worn = Worth(heldItem, wearable.kind);
        return worth > worn;
    }
    return false;
}

// On a level first come to, the food, potions and better weapons and armour lying near the way are
// taken first, and the best of each is worn.
void Survival::TakeUsefulPickups() {
    const game::LevelModel& model = player_.model;
    const int here = player_.CellNow();
    if (here < 0 || !reach_ || !levelsSearched_.insert(player_.State().level).second) return;
    constexpr std::size_t kFarthestErrand = 40; // cells
    std::set<int> tried;
    for (;;) {
        std::vector<int> path;
        int chosen = -1;
        for (std::size_t index = 0; index < model.things.size(); ++index) {
            const game::ModelThing& thing = model.things[index];
            if (thing.kind != game::ThingKind::Pickup || tried.contains(static_cast<int>(index))) continue;
            const int now = player_.CellNow();
            if (thing.level != model.cellLevel[static_cast<std::size_t>(now >= 0 ? now : here)]) continue;
            if (!Heals(thing.itemID) && !Better(thing.itemID)) continue;
            std::vector<int> cells = thing.clickCells;
            cells.push_back(model.CellIndex(thing.level, thing.column, thing.row));
            std::vector<int> walk = FindPath(model, now, cells, [&](int blocker) { return passable_(blocker); });
            if (walk.empty() || walk.size() > kFarthestErrand || (!path.empty() && walk.size() >= path.size())) continue;
            path = std::move(walk);
            chosen = static_cast<int>(index);
        }
        if (chosen < 0) return;
        tried.insert(chosen);
        if (!reach_(GoalOf(model, chosen))) return;
        WearBest();
    }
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
        player_.Wait(0.5);
    }
}

// Below half his hit points the hero eats or drinks what heals, from the bag.
void Survival::HealWhenHurt() {
    const HeroState& state = player_.State();
    if (state.maxHitPoints <= 0 || state.hitPoints * 2 >= state.maxHitPoints) return;
    for (const auto& [slot, item] : state.inventory)
        if (slot >= 6 && Heals(item)) {
            player_.game.Send(fmt::format("use {}", slot));
            player_.Wait(0.2);
            return;
        }
}

} // namespace playbot
