// The hero's shots: the damage spread, the mana taken at launch, what spends a shot and what it
// flies through, the element rule on an enemy, a web cut, and the lifetime of an unspent shot.

#include "engine/core/Random.h"
#include "game/combat/DamageSpread.h"
#include "tests/game/enemies/EnemyWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace {

TEST(DamageSpread, DrawsFromATenthBelowToJustUnderATenthAbove) {
    struct Case {
        int damage;
        std::set<int> values;
    };
    const Case cases[] = {
        {1, {1}}, {9, {9}}, {10, {9, 10}}, {20, {18, 19, 20, 21}}, {25, {23, 24, 25, 26}}, {0, {0}},
    };
    engine::Random random(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        std::set<int> seen;
        for (int draw = 0; draw < 400; ++draw)
            seen.insert(game::SpreadDamage(random, c.damage));
        EXPECT_EQ(seen, c.values);
    }
}

class ShotArena : public EnemyWorld {
public:
    ShotArena() {
        content().AddTemplate("TestBolt", R"({"name": "Bolt", "components": [
            {"type": "SphereCollider", "radius": 0.3, "isTrigger": true}, {"type": "Rigidbody"},
            {"type": "HeroProjectile", "manaCost": 5, "projectileImpact": "TestImpact", "TimeToLive": 3,
             "projectileSound": "Sword", "impactSound": "SwordOnWall", "fire": true}]})");
        content().AddTemplate("TestImpact", R"({"name": "Impact"})");
    }
    // A bolt leaves the hero's cell northward.
    void Shoot() { world().Instantiate("TestBolt", {0, 0, 2}, engine::Identity()); }
};

TEST(HeroProjectile, TakesItsManaAtLaunchAndIsSpentOnTheFirstThingThatStopsIt) {
    struct Case {
        const char* what;
        const char* tag; // of the thing in the bolt's way, two cells north
        bool spends;
    };
    const Case cases[] = {
        {"a wall", "Wall", true},
        {"an obstacle", "Obsticle", true},
        {"a web", "Web", true},
        {"an enemy", "Enemy", true},
        {"a plain thing", "Untagged", false},
        {"the hero's own kind", "Hero", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotArena arena;
        const std::string enemyFields = R"(, "maxHealth": 1000)";
        ASSERT_TRUE(
            arena.LoadArena(Cell("Thing", c.tag, 0, 8) + ", " + Enemy("Rat", 0, 20, enemyFields), 0, -40));
        const float manaBefore = arena.Health().manaPoint;
        arena.Shoot();
        arena.Frames(1);
        EXPECT_FLOAT_EQ(arena.Health().manaPoint, manaBefore - 5);
        EXPECT_EQ(arena.TimesPlayed("Sword"), 1);
        arena.Seconds(2.5);
        EXPECT_EQ(arena.Count("Bolt(Clone)"), 0);
        EXPECT_EQ(arena.TimesPlayed("SwordOnWall"), 1) << "one impact, whatever it hit";
        game::EnemyAI& rat = arena.EnemyNamed("Rat");
        // A thing that does not spend the bolt lets it fly on into the rat behind.
        EXPECT_EQ(rat.currentHealth < 1000, !c.spends);
        if (!c.spends) {
            EXPECT_GE(rat.currentHealth, 1000 - 21);
        }
        EXPECT_EQ(arena->Find("Thing") != nullptr, std::string(c.tag) != "Web" || !c.spends)
            << "a web is cut";
    }
}

TEST(HeroProjectile, AnEnemySharingItsElementIsHealedAndTheImpactStillShows) {
    ShotArena arena;
    ASSERT_TRUE(arena.LoadArena(
        Enemy("Imp", 0, 8, R"(, "fire": true)") + ", " + Enemy("Rat", 0, 16, R"(, "fire": false)"), 0, -40));
    arena.EnemyNamed("Imp").currentHealth = 90;
    arena.Shoot();
    arena.Seconds(0.6); // it reaches the imp after about half a second
    EXPECT_EQ(arena.EnemyNamed("Imp").currentHealth, 93);
    EXPECT_EQ(arena.EnemyNamed("Rat").currentHealth, 100) << "the bolt was spent on the imp";
    EXPECT_EQ(arena.Count("Impact(Clone)"), 1);
    arena.Seconds(0.4);
    EXPECT_EQ(arena.Count("Impact(Clone)"), 0) << "the impact lives for impactAnimTime";
}

TEST(HeroProjectile, AnUnspentShotVanishesWhenItsTimeIsUp) {
    ShotArena arena;
    ASSERT_TRUE(arena.LoadArena("", 0, -40));
    arena.Shoot();
    arena.Seconds(2.9);
    EXPECT_EQ(arena.Count("Bolt(Clone)"), 1);
    arena.Seconds(0.2);
    EXPECT_EQ(arena.Count("Bolt(Clone)"), 0);
    EXPECT_EQ(arena.TimesPlayed("SwordOnWall"), 0);
}

} // namespace
