// What the bot reads of the hero's condition in a `state` reply (mana, kills, each awake enemy with
// its kind, health and chase, the spells), and how it decides to heal: when, by how hurt he is and
// how near the fight is, and with what, by what the bag holds and what is missing.

#include "tools/playbot/GameSession.h"
#include "tools/playbot/Survival.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the bot's reading and choosing as plain calls on hand-made values, with no game running.
// ParseState turns the reply's lines into the fields of a HeroState; ShouldHeal decides from hit
// points and danger alone; ChooseHeal takes such a state, the item table and the missing hit
// points, and answers with a slot. The inventory pairs, chosen spell and mana that parsing fills
// in are the same fields that the choice reads, so a change to their meaning touches both ends.
TEST(PlaybotState, TheConditionEnemiesAndSpellsAreRead) {
    playbot::HeroState state;
    state.lines = {"scene = Dungeon",
                   "hero position = (146, 0, 40)",
                   "hit points = 13.5/26",
                   "mana = 7.25/32",
                   "totals = luck 1, strength 0, moves 412, kills 9, secrets 2",
                   "experience = 140, level = 3",
                   "inventory = 0:33 1:44 6:10x2 7:17",
                   "enemies = level3-30-2-SkeletonArcher@344,64:35:chasing level3-7-18-BatSwarm@256,8:9",
                   "spells = 1 6 29",
                   "chosen spell = 6"};
    playbot::ParseState(state);
    EXPECT_DOUBLE_EQ(state.hitPoints, 13.5);
    EXPECT_DOUBLE_EQ(state.maxHitPoints, 26);
    EXPECT_DOUBLE_EQ(state.mana, 7.25);
    EXPECT_DOUBLE_EQ(state.maxMana, 32);
    EXPECT_EQ(state.kills, 9);
    EXPECT_EQ(state.secrets, 2);
    EXPECT_EQ(state.heroLevel, 3);
    ASSERT_EQ(state.enemies.size(), 2u);
    // The kind is the last piece of the name before the @. After the position comes the health,
    // and the word chasing follows only for an enemy that is after the hero, so the second entry
    // ends at its 9.
    EXPECT_EQ(state.enemies[0].kind, "SkeletonArcher");
    EXPECT_DOUBLE_EQ(state.enemies[0].x, 344);
    EXPECT_DOUBLE_EQ(state.enemies[0].z, 64);
    EXPECT_EQ(state.enemies[0].health, 35);
    EXPECT_TRUE(state.enemies[0].chasing);
    EXPECT_EQ(state.enemies[1].kind, "BatSwarm");
    EXPECT_EQ(state.enemies[1].health, 9);
    EXPECT_FALSE(state.enemies[1].chasing);
    EXPECT_EQ(state.spells, (std::vector<int>{1, 6, 29}));
    EXPECT_EQ(state.chosenSpell, 6);
    // The pairs are slot and item id; the x2 of slot 6 is dropped here and shows only in the
    // carried amounts, which are keyed by item id.
    EXPECT_EQ(state.inventory, (std::vector<std::pair<int, int>>{{0, 33}, {1, 44}, {6, 10}, {7, 17}}));
    EXPECT_EQ(state.carried, (std::map<int, int>{{10, 2}, {17, 1}, {33, 1}, {44, 1}})) << "a stack counts its amount";
}

TEST(PlaybotSurvival, HealsSoonerTheNearerTheFight) {
    using playbot::Danger;
    struct Case {
        double hitPoints, maxHitPoints;
        Danger danger;
        bool heal;
    };
    // The pairs close in on each limit from both sides: with 20 at most, 9 heals and 11 does not
    // when calm, 13 and 15 when a fight is coming. In a fight the limit is no fixed share of the
    // maximum, as 8.5 of 20 (42.5%) heals but 33 of 80 (about 41%) does not.
    const Case cases[] = {
        {9, 20, Danger::Calm, true},      {11, 20, Danger::Calm, false},
        {13, 20, Danger::Coming, true},   {15, 20, Danger::Coming, false}, // fed before the fight, not halfway through it
        {8.5, 20, Danger::Fighting, true}, {9.5, 20, Danger::Fighting, false},
        {30, 80, Danger::Fighting, true},  {33, 80, Danger::Fighting, false},
        {0, 0, Danger::Fighting, false}, // no hero to heal
    };
    for (const Case& c : cases)
        EXPECT_EQ(playbot::ShouldHeal(c.hitPoints, c.maxHitPoints, c.danger), c.heal)
            << c.hitPoints << "/" << c.maxHitPoints << " danger " << static_cast<int>(c.danger);
}

// Fills just the id, kind and health that these cases need and leaves the rest of the row at its
// defaults.
game::ItemRow Row(int id, int kind, int health) {
    game::ItemRow row;
    row.itemID = id;
    row.equipType = kind;
    row.health = health;
    return row;
}

TEST(PlaybotSurvival, HealsWithWhatFitsTheWound) {
    constexpr int kHeal = 4, kMana = 5, kBoth = 6, kWeapon = 1;
    // The third number of a row is what the item heals: item 11 gives 5 and item 19 gives 30. The
    // mana potion and the weapon give 0.
    const std::map<int, game::ItemRow> items{{10, Row(10, kHeal, 3)},   {11, Row(11, kHeal, 5)},  {14, Row(14, kHeal, 14)},
                                             {15, Row(15, kHeal, 20)},  {17, Row(17, kMana, 0)}, {19, Row(19, kBoth, 30)},
                                             {30, Row(30, kWeapon, 0)}};
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> inventory;
        int chosenSpell;
        double mana, missing;
        int slot; // -1 the spell, -2 nothing
    };
    // Each inventory pair is slot and item id, and the answer is the slot, not the id. A small
    // overshoot still fits: 13 missing takes the 14 in slot 8, but 6 missing takes the 5 in slot
    // 7. When everything is far too much, as 20 and 14 are for 2 missing, the smaller one goes.
    // The spell comes first for 10 missing with 12 mana, but for 5 missing food is used before it.
    const Case cases[] = {
        {"the spell when it is chosen and has mana", {{6, 10}, {7, 14}}, 6, 12, 10, -1},
        {"food when the spell lacks mana", {{6, 10}, {7, 11}, {8, 14}}, 6, 8, 6, 7},
        {"the most that fits the wound", {{6, 10}, {7, 11}, {8, 14}}, 0, 20, 13, 8},
        {"the least when everything heals too much", {{6, 15}, {7, 14}}, 0, 20, 2, 7},
        {"the elixir for a deep wound", {{6, 10}, {7, 15}, {8, 19}}, 0, 20, 30, 8},
        {"food for a scratch although the spell could", {{6, 11}}, 6, 20, 5, 6},
        {"the spell for a scratch when there is no food", {{6, 17}}, 6, 20, 5, -1},
        {"not what is worn, a mana potion or a weapon", {{0, 30}, {6, 17}, {7, 30}}, 0, 20, 10, -2},
        {"nothing in an empty bag", {}, 0, 20, 10, -2},
    };
    for (const Case& c : cases) {
        playbot::HeroState state;
        state.inventory = c.inventory;
        state.chosenSpell = c.chosenSpell;
        state.mana = c.mana;
        // Only the slot is compared, with the negative values standing for the answers that use no
        // item.
        EXPECT_EQ(playbot::ChooseHeal(state, items, c.missing).slot, c.slot) << c.what;
    }
}

} // namespace
