// The item table: each row becomes an icon template and a world template carrying the row's
// fields, and a row with a mistake is refused with its file, line and column while the good
// rows around it are kept.

#include "game/inventory/ItemTable.h"
#include "game/inventory/InventoryItem.h"
#include "game/traps/HatchLavaTrap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

using namespace engine;
using testing_support::GameWorld;

namespace {

// ReadItemTable gets a pointer to this set and refuses an icon whose tile is not in it. "Stone" is
// left out on purpose for the unknown-tile case below, so adding it here would make that case
// fail.
const std::set<std::string> kTiles{"PotionRed", "Sword", "Scroll", "PyramidGold"};

const char* kGoodRows = R"(# a comment line
#ID  name             kind    stack  dmg arm mana hp str luck cost cool icon       world      flags   description
15  "Healing potion"  heal    yes      -   -    -  20   -    -    -    -  PotionRed  PotionRed  -       "Closes wounds."
36  "Long sword"      weapon  no      11   -    2   -   1    2    -    1  Sword      Sword      -       "A soldier's blade."  # trailing comment
120 "Golden pyramid"  misc    no       -   -    -   -   -    -    -    -  PyramidGold PyramidGold tag=Pyramid1 ""
)";

// Rows come back in the order of the text, so rows[1] is the sword. The size is asserted first
// because indexing past the end of a vector is undefined.
TEST(ItemTable, ReadsEveryColumnOfARow) {
    std::vector<game::ItemRow> rows;
    std::string errors;
    ASSERT_TRUE(game::ReadItemTable("items.table", kGoodRows, &kTiles, rows, errors)) << errors;
    ASSERT_EQ(rows.size(), 3u);
    const game::ItemRow& sword = rows[1];
    EXPECT_EQ(sword.line, 4);
    EXPECT_EQ(sword.itemID, 36);
    EXPECT_EQ(sword.name, "Long sword");
    // The kind is a word in the table and a number in the row: weapon becomes 1 here, and heal is
    // expected as 4 in the icon test below.
    EXPECT_EQ(sword.equipType, 1);
    EXPECT_FALSE(sword.stackable);
    EXPECT_EQ(sword.damage, 11);
    // Armour is a - between damage 11 and mana 2. A reader that dropped empty columns instead of
    // counting them would shift the 2 into armour and fail here.
    EXPECT_EQ(sword.mana, 2);
    EXPECT_EQ(sword.strength, 1);
    EXPECT_EQ(sword.luck, 2);
    EXPECT_EQ(sword.coolDown, 1);
    EXPECT_EQ(sword.icon, "Sword");
    EXPECT_EQ(sword.description, "A soldier's blade.");
    EXPECT_EQ(rows[0].health, 20);
    EXPECT_TRUE(rows[0].stackable);
    EXPECT_EQ(rows[2].worldTag, "Pyramid1");
    // An empty description is allowed as long as it is written as ""; a row that stops after its
    // flags is refused in the bad rows below.
    EXPECT_EQ(rows[2].description, "");
}

// One faulty row and the start of its error. The number opening `message` is a column counted from
// 1: with `20 "Stone" misc no` the ID starts at 1, the quoted name at 4, misc at 12 and no at 17.
// The eight one-character numbers then stand at 20, 22 and so on to 34, which puts the icon at 36.
// Widening any earlier column moves the expected number.
struct BadRowCase {
    const char* what;
    const char* row;
    const char* message; // after "bad.table:3:"
};

// Each row stands on line 3, between two good rows that must survive it.
const BadRowCase kBadRows[]{
    {"no icon", R"(20 "Stone" misc no - - - - - - - - - Scroll - "")",
     "36: the item has no icon: name its atlas tile"},
    {"no world object", R"(20 "Stone" misc no - - - - - - - - Scroll - - "")",
     "43: the item has no world object: name its atlas tile"},
    {"an unknown tile", R"(20 "Stone" misc no - - - - - - - - Stone Scroll - "")",
     "36: the icon \"Stone\" is not a tile of the atlas"},
    {"a duplicate ID", R"(15 "Stone" misc yes - - - - - - - - Scroll Scroll - "")",
     "1: item ID 15 is already given on line 1"},
    {"a stack the inventory has no counter for", R"(20 "Stone" misc yes - - - - - - - - Scroll Scroll - "")",
     "17: item ID 20 cannot stack: only IDs 7-19, 59, 139-141, 158 and 159 have a stack counter"},
    {"a stacking ID marked single", R"(139 "Haste" misc no - - - - - - - - Scroll Scroll - "")",
     "18: item ID 139 has a stack counter: mark it yes"},
    {"an ID past the item table", R"(160 "Stone" misc no - - - - - - - - Scroll Scroll - "")",
     "1: item ID 160 is outside the inventory's item table (IDs 1 to 159)"},
    {"ID 0", R"(0 "Stone" misc no - - - - - - - - Scroll Scroll - "")",
     "1: item ID 0 is outside the inventory's item table (IDs 1 to 159)"},
    {"an unknown kind", R"(20 "Stone" rock no - - - - - - - - Scroll Scroll - "")",
     "12: unknown kind \"rock\""},
    {"a number with a typo", R"(20 "Stone" weapon no 1x - - - - - - - Scroll Scroll - "")",
     "22: expected a whole number or -, got \"1x\""},
    {"a negative cool down", R"(20 "Stone" weapon no - - - - - - - -1 Scroll Scroll - "")",
     "36: cool is seconds (0 or more) or -, got \"-1\""},
    {"an unknown flag", R"(20 "Stone" weapon no - - - - - - - - Scroll Scroll ranged,loud "")",
     "59: unknown flag \"loud\""},
    {"a name with spaces but no quotes", R"(20 Grey stone misc no - - - - - - - - Scroll Scroll - "")",
     "55: a row has 16 columns, this one 17 (expected the end of the row next"},
    {"a missing description", R"(20 "Stone" misc no - - - - - - - - Scroll Scroll -)",
     "50: a row has 16 columns, this one 15 (expected description next"},
    {"an unclosed quote", R"(20 "Stone misc no - - - - - - - - Scroll Scroll -)",
     "4: a quoted text has no closing \""},
};

TEST(ItemTable, RefusesABadRowByLineAndColumnAndKeepsTheOthers) {
    for (const BadRowCase& test : kBadRows) {
        SCOPED_TRACE(test.what);
        const std::string text =
            std::string("15 \"Healing potion\" heal yes - - - 20 - - - - PotionRed PotionRed - \"\"\n") +
            "# the row at fault:\n" + test.row +
            "\n36 \"Long sword\" weapon no 11 - - - - - - 1 Sword Sword - \"\"\n";
        std::vector<game::ItemRow> rows;
        std::string errors;
        EXPECT_FALSE(game::ReadItemTable("bad.table", text, &kTiles, rows, errors));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with check: the error may run on after the expected text, but nothing may precede
        // it.
        EXPECT_EQ(errors.rfind(std::string("bad.table:3:") + test.message, 0), 0u) << errors;
        EXPECT_EQ(errors.find('\n'), std::string::npos) << "one mistake, one line: " << errors;
        // Asserted because front() and back() of an empty vector are undefined. Item 36 at the
        // back shows that reading goes on after the faulty line.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows.front().itemID, 15);
        EXPECT_EQ(rows.back().itemID, 36);
    }
}

// The row has its full 16 columns and four separate faults: the kind rock, a stack for ID 20, and
// a - for both icon and world object. Checking must therefore go on after the first fault.
TEST(ItemTable, EveryMistakeOfARowIsReported) {
    std::vector<game::ItemRow> rows;
    std::string errors;
    EXPECT_FALSE(game::ReadItemTable("bad.table", R"(20 "Stone" rock yes - - - - - - - - - - - "")", &kTiles,
                                     rows, errors));
    EXPECT_NE(errors.find("unknown kind"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot stack"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no icon"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no world object"), std::string::npos) << errors;
    EXPECT_TRUE(rows.empty());
}

// The game's own table, as the inventory and the dungeon will instantiate it.
TEST(ItemTable, IconTemplateCarriesTheRowAndAStackGetsItsAmountLabel) {
    GameWorld world;
    // The template's name is derived from the item ID, so a change of the naming scheme does not
    // touch this call.
    GameObject* potion = world->Instantiate(game::ItemIconTemplateName(15), {0, 0, 0}, Identity());
    ASSERT_NE(potion, nullptr);
    const game::InventoryItem* item = potion->GetComponent<game::InventoryItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemID, 15);
    EXPECT_EQ(item->equipType, 4);
    EXPECT_TRUE(item->Stackable);
    // Only the sign is checked, so the healing amount can be tuned in the table without changing
    // this test.
    EXPECT_GT(item->Health, 0);
    // The icon refers to its world object by template name, not by pointer.
    EXPECT_EQ(item->worldItem, "Item15World");
    ASSERT_TRUE(item->Amount);
    // The label must hang directly under this instance of the icon; a label with another parent
    // would show that the reference was not tied to the copy.
    EXPECT_EQ(item->Amount->gameObject().Parent(), potion);
    EXPECT_TRUE(item->rectTransform);
    EXPECT_TRUE(item->canvasGroup);
    ASSERT_NE(potion->GetComponent<Image>(), nullptr);
    EXPECT_EQ(potion->GetComponent<Image>()->sprite, "PotionRed");

    // ID 1 is not among the IDs with a stack counter, so it covers the other branch: no label
    // reference and no child object at all.
    GameObject* key = world->Instantiate(game::ItemIconTemplateName(1), {0, 0, 0}, Identity());
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->GetComponent<game::InventoryItem>()->Amount);
    EXPECT_TRUE(key->Children().empty());
}

TEST(ItemTable, WorldTemplateIsAClickableSpriteThatStepsSeeThrough) {
    GameWorld world;
    GameObject* pyramid = world->Instantiate(game::ItemWorldTemplateName(120), {0, 0, 0}, Identity());
    ASSERT_NE(pyramid, nullptr);
    EXPECT_EQ(pyramid->Tag(), "Pyramid1"); // the other pyramid teleports the hero to it
    EXPECT_EQ(pyramid->Layer(), kIgnoreRaycastLayer);
    const BoxCollider* collider = pyramid->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    // The sprite may sit on a child, so the search includes children, while the collider above has
    // to be on the object itself.
    const SpriteRenderer* sprite = pyramid->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "PyramidGold");
}

} // namespace

namespace {

// The shipped table's texts promise only what the game does: of every item, only the one the lava
// checks for (the lava walkers) speaks of lava, so no player walks into lava trusting other boots.
TEST(ShippedItemTable, OnlyTheLavaWalkersTextSpeaksOfLava) {
    std::ifstream file(Content::DefaultRoot() / game::kItemTableFile);
    ASSERT_TRUE(file) << game::kItemTableFile;
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<game::ItemRow> rows;
    std::string errors;
    // No tile set is passed, so this test looks at the texts without needing the atlas.
    ASSERT_TRUE(game::ReadItemTable(game::kItemTableFile, text, nullptr, rows, errors)) << errors;
    // Starts false so that a table lacking the protecting item fails at the end as well, not just
    // one whose text fails to mention lava.
    bool protectorSaysSo = false;
    for (const game::ItemRow& row : rows) {
        std::string words = row.name + " " + row.description;
        // Lower-casing lets "Lava" match too. The parameter is an unsigned char because
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        std::transform(words.begin(), words.end(), words.begin(), [](unsigned char c) { return std::tolower(c); });
        const bool speaksOfLava = words.find("lava") != std::string::npos;
        if (row.itemID == game::HatchLavaTrap::kLavaProtectionItem)
            protectorSaysSo = speaksOfLava;
        else
            EXPECT_FALSE(speaksOfLava) << row.itemID << " " << row.name << ": " << row.description;
    }
    EXPECT_TRUE(protectorSaysSo);
}

} // namespace
