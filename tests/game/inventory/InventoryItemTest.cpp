// The inventory log line of an item: its name, its description, and the stats above zero on a
// second line, each with the colour the log shows it in.

#include "game/inventory/InventoryItem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the text an item gives for the log without loading a scene. Each row names an item, sets
// its numbers through a callback and states the whole expected string, which the single test
// compares exactly. Colour tags, the order of the stats and the space after each stat therefore
// all count.
struct DescriptionCase {
    const char* what;
    const char* name;
    const char* description;
    // Sets only the numbers the row is about; the others keep the item's defaults.
    std::function<void(game::InventoryItem&)> stats;
    const char* expected;
};

const DescriptionCase kCases[]{
    {"every stat, in the log's order", "Storm staff", "Calls lightning",
     [](game::InventoryItem& item) {
         item.Health = 1;
         item.Mana = 12;
         item.Armor = 2;
         item.Damage = 3;
         item.manaCost = 16;
         // The cool down and the mana cost are printed without a plus sign, unlike the other
         // stats.
         item.coolDownTimer = 1.5f;
         item.Strength = 4; // strength and luck are never shown
         item.Luck = 5;
     },
     "Storm staff - Calls lightning\n<color=#02C300FF>Health</color> +1 <color=#00ADf1FF>Mana</color> +12 "
     "<color=#02C300FF>Armor</color> +2 <color=#FF2E0DFF>Damage</color> +3 <color=#00ADf1FF>Mana "
     "cost</color> 16 <color=orange>Cool Down</color> 1.5s "},
    {"a whole cool down without a decimal point", "Long sword", "A soldier's blade.",
     [](game::InventoryItem& item) {
         item.Damage = 11;
         item.coolDownTimer = 2;
     },
     "Long sword - A soldier's blade.\n<color=#FF2E0DFF>Damage</color> +11 <color=orange>Cool Down</color> "
     "2s "},
    {"a stack shows its item's stats, not its amount", "Healing potion", "Closes wounds.",
     [](game::InventoryItem& item) {
         item.Stackable = true;
         item.Health = 20;
     },
     "Healing potion - Closes wounds.\n<color=#02C300FF>Health</color> +20 "},
    {"no stat above zero and no description: the name alone", "Strange gourd", "",
     [](game::InventoryItem& item) {
         item.Stackable = true;
         // A negative stat is left out just like a zero one, so neither the line break nor the
         // dash after the name appears.
         item.Health = -6;
         item.Strength = 2;
     },
     "Strange gourd"},
    {"no stat: no second line", "Gold key", "Opens a door with a gold lock.", [](game::InventoryItem&) {},
     "Gold key - Opens a door with a gold lock."},
};

TEST(InventoryItem, LogDescriptionNamesTheItemAndItsStatsAboveZero) {
    for (const DescriptionCase& test : kCases) {
        SCOPED_TRACE(test.what);
        // A new item for each row, so no stat carries over from the row before.
        game::InventoryItem item;
        item.itemName = test.name;
        item.itemDescription = test.description;
        test.stats(item);
        EXPECT_EQ(item.LogDescription(), test.expected);
    }
}

} // namespace
