// Hurting, healing and killing an enemy: the damage pop-up, the element rule, the death with its
// experience, loot, parking and kill count, the telefrag, and a save with one enemy dead and one
// hurt loaded back.

#include "engine/core/Log.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/enemies/EnemyWorld.h"

#include <gtest/gtest.h>

#include <limits>

using namespace testing_support;

namespace {

// Far beyond every waking distance, so nothing but the test moves them.
constexpr float kFar = 60;

TEST(EnemyDamage, AHitLowersHealthAndAHitToZeroKills) {
    struct Case {
        int damage;
        int healthLeft;
        bool dies;
    };
    // Zero is already death, and health is not cut off there: 100 - 250 stays at -150. One point
    // left keeps the enemy alive.
    for (const Case c : {Case{99, 1, false}, Case{100, 0, true}, Case{250, -150, true}}) {
        SCOPED_TRACE(c.damage);
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, kFar)));
        game::EnemyAI& rat = arena.EnemyNamed("Rat");
        ASSERT_EQ(rat.currentHealth, 100);
        rat.TakeDamage(c.damage);
        EXPECT_EQ(rat.currentHealth, c.healthLeft);
        EXPECT_EQ(rat.enemyDead, c.dies);
        arena.Seconds(0.6);
        // A survivor's pop-up shows the damage dealt, here 99. A killing hit ends with the
        // experience gained instead, 5 for an enemy that sets no HeroXP.
        EXPECT_EQ(arena.Popup(), c.dies ? "5 XP" : "99 HP");
    }
}

// The save fuzzer loaded an enemy with the lowest health there is and hit it: it dies, and its
// health stays at the bottom instead of running over.
TEST(EnemyDamage, AHitOnTheLowestHealthThereIsKillsWithoutRunningOver) {
    EnemyWorld arena;
    ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, kFar)));
    game::EnemyAI& rat = arena.EnemyNamed("Rat");
    rat.currentHealth = std::numeric_limits<int>::min();
    // Taking 6 from the lowest int would overflow, which C++ leaves undefined for signed numbers,
    // so the damage has to stop at the limit and still count as a killing hit.
    rat.TakeDamage(6);
    EXPECT_EQ(rat.currentHealth, std::numeric_limits<int>::min());
    EXPECT_TRUE(rat.enemyDead);
}

TEST(EnemyDamage, ADeathGivesExperienceLootAndAKillOnceAndParksTheEnemyHidden) {
    EnemyWorld arena;
    // The loot entries are all alike, so the drop is the same item whichever of them is picked.
    ASSERT_TRUE(arena.LoadArena(
        Enemy("Rat", 8, kFar, R"(, "HeroXP": 30, "Loot": ["TestLootA", "TestLootA", "TestLootA"])")));
    game::EnemyAI& rat = arena.EnemyNamed("Rat");
    rat.TakeDamage(100);
    rat.TakeDamage(100); // the dead are not hurt again
    arena.Frames(1);

    // One reward of 30 although two killing hits were dealt. The kill count and the death sound
    // below hold to the same rule.
    EXPECT_EQ(arena.Experience().TotalExp, 30);
    EXPECT_EQ(arena.Health().killsTotal, 1);
    EXPECT_EQ(arena.TimesPlayed("EnemyDie"), 1);
    // The dead enemy is moved away and its visible part switched off, but the object stays in the
    // scene and can still be found by name.
    EXPECT_EQ(rat.transform().Position(), rat.blackHole);
    EXPECT_FALSE(arena->Find("Rat/Body")->ActiveSelf());
    ASSERT_EQ(arena.Count("Loot A(Clone)"), 1);
    // The loot lies on the cell where the enemy died. Its place must therefore be taken before the
    // enemy is moved to blackHole, or the loot would end up there.
    EXPECT_EQ(arena->Find("Loot A(Clone)")->transform().Position(), (engine::Vector3{8, 0, kFar}));
    EXPECT_EQ(arena.Count("Die Effect(Clone)"), 1);
    arena.Seconds(0.6);
    EXPECT_EQ(arena.Count("Die Effect(Clone)"), 0) << "the death effect goes after half a second";
}

TEST(EnemyDamage, TheThirdLootEntryDecidesWhetherAnythingDrops) {
    struct Case {
        const char* what;
        const char* loot;
        int drops;
        bool warns;
    };
    // An empty third entry stops the drop even though the other three are set, and does so
    // silently, as an empty list does. A list that has entries but no third one is the case that
    // warns.
    const Case cases[] = {
        {"third entry set", R"(["TestLootB", "TestLootB", "TestLootB", "TestLootB"])", 1, false},
        {"third entry empty", R"(["TestLootB", "TestLootB", "", "TestLootB"])", 0, false},
        {"no list", R"([])", 0, false},
        {"a list too short", R"(["TestLootB", "TestLootB"])", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld arena;
        // Two enemies with the same list show that the warning is given per enemy: a single shared
        // warning would make the count 1 instead of 2.
        ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, kFar, fmt::format(R"(, "Loot": {})", c.loot)) + ", " +
                                    Enemy("Bat", 4, kFar, fmt::format(R"(, "Loot": {})", c.loot))));
        // Removes lines from the loading, which could also mention loot.
        engine::Log::Clear();
        arena.EnemyNamed("Rat").TakeDamage(500);
        arena.EnemyNamed("Bat").TakeDamage(500);
        EXPECT_EQ(arena.Count("Loot B(Clone)"), 2 * c.drops);
        int warnings = 0;
        for (const engine::LogLine& line : engine::Log::Lines())
            warnings +=
                line.level == engine::LogLevel::Warning && line.text.find("loot") != std::string::npos;
        EXPECT_EQ(warnings, c.warns ? 2 : 0) << "once for each enemy";
        EXPECT_EQ(arena.Health().killsTotal, 2) << "the rest of the death goes on";
    }
}

TEST(EnemyDamage, ASharedElementHealsByThreeUpToThreeAboveTheMaximum) {
    struct Case {
        const char* what;
        int healthBefore;
        bool fire, poison, air; // the hit's elements; the enemy is a fire and air one
        int healthAfter;
    };
    // A shared element replaces the damage with a heal of 3, so 50 becomes 53, not 33. Healing is
    // allowed up to and including the maximum: 100 rises to 103, while 101 stays as it is and is
    // not hurt either. Without a shared element the full 20 is taken.
    const Case cases[] = {
        {"fire on fire", 50, true, false, false, 53},
        {"air on air", 50, false, false, true, 53},
        {"poison on a fire enemy hurts", 50, false, true, false, 30},
        {"no element hurts", 50, false, false, false, 30},
        {"a full enemy still heals", 100, true, false, false, 103},
        {"above its maximum it heals no more", 101, true, false, false, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(Enemy("Imp", 0, kFar, R"(, "fire": true, "air": true)")));
        game::EnemyAI& imp = arena.EnemyNamed("Imp");
        imp.currentHealth = c.healthBefore;
        imp.TakeElementalHit(20, c.fire, c.poison, c.air);
        EXPECT_EQ(imp.currentHealth, c.healthAfter);
    }
}

TEST(EnemyDamage, AHeroLandingOnAnEnemyKillsItWithABuzzOnce) {
    EnemyWorld arena;
    // The hero starts 68 away, so the rat is asleep and still on its cell when the hero is put
    // there.
    ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, 8), 0, -kFar));
    arena.Hero().transform().SetPosition({0, 0, 8});
    arena.Frames(1);
    EXPECT_TRUE(arena.EnemyNamed("Rat").enemyDead);
    EXPECT_EQ(arena.TimesPlayed("Buzz"), 1);
    // The hero stays on the spot, so a second kill or buzz would show in these frames.
    arena.Frames(3);
    EXPECT_EQ(arena.TimesPlayed("Buzz"), 1) << "the dead are parked away from the spot";
    EXPECT_EQ(arena.Health().killsTotal, 1);
}

TEST(EnemyDamage, ASaveKeepsTheDeadParkedAndTheHurtOnTheirCellWithTheirHealth) {
    EnemyWorld arena;
    const std::string enemies = Enemy("Rat", 0, kFar) + ", " + Enemy("Bat", 8, kFar);
    ASSERT_TRUE(arena.LoadArena(enemies));
    arena.EnemyNamed("Rat").TakeDamage(100);
    arena.EnemyNamed("Bat").TakeDamage(35);
    arena.EnemyNamed("Bat").transform().SetPosition({8, 0, kFar + 4});
    // An enemy is loaded onto its target cell, not where its body stood, so the target has to move
    // along with the position for the bat to come back at the new cell.
    arena.EnemyNamed("Bat").newEnemyPos = {8, 0, kFar + 4};
    game::SaveLoadSystem::SaveNew(arena.world());

    // The fresh scene has both enemies alive at full health on their first cells, so each
    // difference checked below comes from the save.
    ASSERT_TRUE(arena->LoadSceneNow("Condition"));
    game::SaveLoadSystem::Load(arena.world());
    // Lets the enemies run after the load, so the checks also show that their own updates do not
    // undo the restored state.
    arena.Frames(2);
    game::EnemyAI& rat = arena.EnemyNamed("Rat");
    game::EnemyAI& bat = arena.EnemyNamed("Bat");
    EXPECT_TRUE(rat.enemyDead);
    EXPECT_EQ(rat.transform().Position(), rat.blackHole);
    EXPECT_FALSE(arena->Find("Rat/Body")->ActiveSelf());
    EXPECT_FALSE(bat.enemyDead);
    EXPECT_EQ(bat.currentHealth, 65);
    EXPECT_EQ(bat.transform().Position(), (engine::Vector3{8, 0, kFar + 4}));
    EXPECT_TRUE(arena->Find("Bat/Body")->ActiveSelf());
}

// A heal may leave a full enemy up to one heal above its maximum, so its save must load back so
// (the save fuzzer found such a record refused on Continue); beyond that the record is refused.
TEST(EnemyDamage, AnEnemyHealedAboveItsMaximumLoadsBackWithThatHealth) {
    struct Case {
        const char* what;
        int saved;
        int loaded;
        bool refused;
    };
    // The highest health a heal can leave is 100 + 3 = 103, and that is the last value accepted. A
    // record with 104 is refused, and the enemy keeps the 100 it has in the fresh scene.
    const Case cases[] = {{"healed on full health", 103, 103, false}, {"more than a heal gives", 104, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(Enemy("Imp", 0, kFar, R"(, "fire": true)")));
        game::EnemyAI& imp = arena.EnemyNamed("Imp");
        // Reaches 103 by an ordinary hit first, which shows that the accepted limit is a health
        // that play can produce.
        imp.TakeElementalHit(20, true, false, false);
        ASSERT_EQ(imp.currentHealth, 103);
        // Written directly because no heal leads to 104: above the maximum of 100 the enemy is not
        // healed further.
        imp.currentHealth = c.saved;
        game::SaveLoadSystem::SaveNew(arena.world());

        ASSERT_TRUE(arena->LoadSceneNow("Condition"));
        // Leaves just the lines of the load and the frames after it, so a warning naming the field
        // belongs to the refused record.
        engine::Log::Clear();
        game::SaveLoadSystem::Load(arena.world());
        arena.Frames(2);
        EXPECT_EQ(arena.EnemyNamed("Imp").currentHealth, c.loaded);
        bool warned = false;
        for (const engine::LogLine& line : engine::Log::Lines())
            warned = warned || line.text.find("\"currentHealth\"") != std::string::npos;
        EXPECT_EQ(warned, c.refused);
    }
}

} // namespace
