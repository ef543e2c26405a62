// An enemy on the grid: turning toward the hero, waking, the distance bands of chase and melee
// (and what invisibility and freezing stop), the choice of the next cell and the step with its
// blocker, the melee strike with its hesitation, luck and poison, the shot, the health bar, a save
// taken mid-step, and the scenes it copes with (no hero, no animator, no shot template).

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/enemies/EnemyWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;
using engine::Vector3;

namespace {

// Yaw in degrees, 0 along +z and 90 along +x. West reads as 270, not -90, so the tables below are
// written in that range.
float Heading(const game::EnemyAI& enemy) {
    return enemy.transform().EulerAngles().y;
}

TEST(EnemyBehaviour, TurnsAlongTheAxisOfTheHerosLargerOffsetAndKeepsItsFacingOnATie) {
    struct Case {
        float heroX, heroZ; // far from the enemy at the origin, so it sleeps
        float heading;
    };
    // In the row (40, -80) the offset along z is the larger, so the enemy turns south although the
    // hero is also to the east. The last two rows are ties, and their 90 is the facing the enemy
    // started with.
    const Case cases[] = {{80, 0, 90},    {-80, 0, 270},  {0, 80, 0},   {0, -80, 180},
                          {40, -80, 180}, {-80, 60, 270}, {40, 40, 90}, {-50, 50, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroX << "," << c.heroZ);
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, 0), c.heroX, c.heroZ));
        game::EnemyAI& rat = arena.EnemyNamed("Rat");
        // The start is east rather than the default north so that a tie can be told apart: for a
        // hero at (-50, 50), turning would give 270 or 0, and 90 comes out if the facing was kept.
        rat.transform().SetEulerAngles({0, 90, 0});
        rat.EnemyRotate();
        EXPECT_NEAR(Heading(rat), c.heading, 1e-3);
    }
}

TEST(EnemyBehaviour, ChasesOnlyInItsBandAndNotWhileTheHeroIsInvisibleOrItIsFrozen) {
    struct Case {
        const char* what;
        float distance; // north of the hero
        bool invisible, frozen;
        bool awake, chasing, striking, barShown;
    };
    // With the default distances both limits belong to the inner band: 5 still strikes and 13
    // still wakes, while 5.5 chases and 13.5 sleeps. Freezing and invisibility take away the chase
    // alone, not the waking, the turning or the melee.
    const Case cases[] = {
        {"at melee distance", 5, false, false, true, false, true, true},
        {"just beyond it", 5.5f, false, false, true, true, false, false},
        {"at the waking distance", 13, false, false, true, true, false, false},
        {"beyond the waking distance", 13.5f, false, false, false, false, false, false},
        {"hero invisible", 8, true, false, true, false, false, false},
        {"frozen", 8, false, true, true, false, false, false},
        {"frozen at melee distance strikes all the same", 4, false, true, true, false, true, true},
        {"invisible hero at melee distance is struck all the same", 4, true, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld arena;
        // The hero starts 60 south of the origin, so the enemy sleeps through the loading and
        // makes its decision in the single frame below, once invisibility and the hero's place are
        // both set.
        ASSERT_TRUE(
            arena.LoadArena(Enemy("Rat", 0, c.distance, c.frozen ? R"(, "Freeze": true)" : ""), 0, -60));
        if (c.invisible) game::EnemyAI::heroInvisible.Provide(&arena.Hero(), [] { return true; });
        arena.Hero().transform().SetPosition({0, 0, 0});
        arena.Frames(1);
        const game::EnemyAI& rat = arena.EnemyNamed("Rat");
        EXPECT_EQ(rat.enemyAwake, c.awake);
        EXPECT_EQ(rat.enemyChase, c.chasing);
        EXPECT_EQ(rat.areaAttack, c.striking);
        EXPECT_EQ(rat.enemyHealthBar, c.barShown);
        if (c.awake) {
            // Enemies are built facing north and the hero is to the south, so 180 proves a turn.
            // The frozen and invisible rows pass here too, since neither condition stops the
            // turning.
            EXPECT_NEAR(Heading(rat), 180, 1e-3) << "it turns to face the hero";
        }
    }
}

TEST(EnemyBehaviour, StepsToTheNextFreeCellWithItsBlockerAndSettlesThere) {
    struct Case {
        const char* what;
        // A sideways offset makes one side cell nearer. With the hero at x = 2, the left cell (4,
        // 8) is about 8.2 away and the right cell (-4, 8) is 10 away, so left wins. At x = 0 both
        // are about 8.9 away and the tie goes right.
        float heroX;       // the hero is 8 south of the enemy at (0, 8), which faces south
        const char* walls; // around the enemy
        bool moves;
        float targetX, targetZ;
    };
    // The rows follow the order of preference: the cell ahead, then the nearer free side, and the
    // cell behind when the other three are walled. Cells are 4 units apart, so each target differs
    // from (0, 8) by 4 along one axis.
    const Case cases[] = {
        {"forward free", 0, "", true, 0, 4},
        {"both sides free and as near: right", 0, "f", true, -4, 8},
        {"both sides free, left nearer", 2, "f", true, 4, 8},
        {"both sides free, right nearer", -2, "f", true, -4, 8},
        {"only left", 0, "fr", true, 4, 8},
        {"only back", 0, "flr", true, 0, 12},
        {"boxed in", 0, "flrb", false, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Facing south, the enemy's left is east (+x) and its right west.
        std::string objects = Enemy("Rat", 0, 8, R"(, "tempCollider": "StepBlocker")");
        // Each letter puts one wall on a neighbouring cell. The positions are fixed in world
        // coordinates, so they fit an enemy that has turned south and would be wrong for another
        // facing.
        for (const char side : std::string(c.walls)) {
            const Vector3 wall = side == 'f'   ? Vector3{0, 0, 4}
                                 : side == 'l' ? Vector3{4, 0, 8}
                                 : side == 'r' ? Vector3{-4, 0, 8}
                                               : Vector3{0, 0, 12};
            objects += ", " + Wall(wall.x, wall.z);
        }
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(objects, c.heroX, 0));
        game::EnemyAI& rat = arena.EnemyNamed("Rat");
        const Vector3 target{c.targetX, 0, c.targetZ};
        // The step has already been chosen when the arena is loaded, so no frame is run first. A
        // boxed-in enemy keeps its own cell as the target.
        EXPECT_EQ(rat.newEnemyPos, target);
        EXPECT_EQ(rat.Moving, c.moves);
        EXPECT_EQ(rat.enemyChase, c.moves) << "a boxed-in enemy is not left chasing";
        // The blocker is a copy of the template named in tempCollider, made when a step begins.
        // The boxed-in enemy takes no step and so must leave none behind.
        EXPECT_EQ(arena.Count("StepBlocker(Clone)"), c.moves ? 1 : 0);
        arena.Seconds(1.05);
        // An exact comparison: the step has to end on the cell's own coordinates, not merely close
        // to them, as the next cells are reckoned in whole 4-unit steps.
        EXPECT_EQ(rat.transform().Position(), target);
        EXPECT_EQ(arena.Count("StepBlocker(Clone)"), 0) << "the blocker lasts the step";
        if (!c.moves) continue;
        EXPECT_TRUE(rat.enemyChase) << "the pause after a step is part of the chase";
        arena.Seconds(0.5);
        EXPECT_FALSE(rat.Moving);
    }
}

TEST(EnemyBehaviour, AStrikeAfterAChaseHesitatesFirst) {
    struct Case {
        bool initialDelay;
        double before, after; // seconds in which the strike has not yet, and has, begun
    };
    // Without the delay the strike must sound within 0.02 s, little more than one frame. With it,
    // the first 0.28 s must stay silent and one strike must have begun by 1.02 s, which leaves
    // room for a hesitation of varying length.
    for (const Case c : {Case{false, 0, 0.02}, Case{true, 0.28, 1.02}}) {
        SCOPED_TRACE(c.initialDelay);
        EnemyWorld arena;
        // fmt writes a bool as true or false, which is what JSON expects, so the flag goes into
        // the field unquoted.
        ASSERT_TRUE(arena.LoadArena(
            Enemy("Rat", 0, 4,
                  fmt::format(R"(, "attackSound": "EnemyAttack", "InitialDelay": {})", c.initialDelay)),
            0, 0));
        if (c.before > 0) {
            arena.Seconds(c.before);
            EXPECT_EQ(arena.TimesPlayed("EnemyAttack"), 0);
        }
        // Both times count from the end of loading, so the part already run is taken off: 1.02 -
        // 0.28 leaves 0.74 s.
        arena.Seconds(c.after - c.before);
        EXPECT_EQ(arena.TimesPlayed("EnemyAttack"), 1);
        // The Attack state lasts 0.5 s and then returns to Idle. A delayed strike could have begun
        // soon after 0.28 s and be over by 1.02 s, so the state is checked where the strike is
        // fresh.
        if (!c.initialDelay) {
            EXPECT_TRUE(arena->Find("Rat")->GetComponent<engine::Animator>()->IsInState("Attack"));
        }
    }
}

TEST(EnemyBehaviour, AStrikeHurtsByItsDamageSpreadUnlessLuckTurnsItAndMayPoison) {
    struct Case {
        const char* what;
        int luck;
        bool poisonAttack;
        bool hurts;
    };
    // The last row shows that poison does not depend on the damage: luck turns every hurt aside,
    // yet the strikes still poison.
    const Case cases[] = {
        {"no luck", 0, false, true},
        {"luck 99 always turns it", 99, false, false},
        {"poisoning, though lucky", 99, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld arena;
        ASSERT_TRUE(arena.LoadArena(Enemy(
            "Rat", 0, 4,
            fmt::format(
                R"(, "EnemyDamage": 3, "delayBetweenAttack": 0, "attackSound": "EnemyAttack", "poisonAttack": {})",
                c.poisonAttack))));
        game::HealthSystem& health = arena.Health();
        // Enough to outlive the minute: even a strike every 0.3 s at the highest damage of 4 would
        // take 200 x 4 = 800.
        health.maxHitPoint = health.hitPoint = 1000;
        health.luckTotal = c.luck;
        // Regeneration would raise the health between strikes and blur the drops measured below.
        health.Regenerate = false;
        int strikes = 0, poisonings = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            // Health is compared frame by frame so that each drop can be checked as the damage of
            // one strike, not as a sum.
            const float before = health.hitPoint;
            arena.Frames(1);
            if (health.hitPoint < before) {
                ++strikes;
                // An EnemyDamage of 3 spreads by one either way, so a strike takes from 2 to 4.
                EXPECT_GE(before - health.hitPoint, 2);
                EXPECT_LE(before - health.hitPoint, 4);
            }
            if (health.Poisoned) {
                ++poisonings;
                EXPECT_EQ(arena.Message(), "You are poisoned!");
                // Cleared by hand so that the next poisoning can be seen as a new one. Left set,
                // the same poisoning would be counted again in the following frames.
                health.Poisoned = false;
            }
        }
        // A strike every 0.3 to 4.3 s: about two dozen in a minute.
        if (c.hurts) {
            EXPECT_GT(strikes, 10);
        } else {
            EXPECT_EQ(strikes, 0);
        }
        // The poisoning row is left out because its latest message may be the one about poison
        // instead.
        if (!c.hurts && !c.poisonAttack) {
            EXPECT_EQ(arena.Message(), "The enemy missed his attack!");
        }
        // The sound marks each attack whether or not it hurts, so it gives the number of attacks
        // even when luck turns them all.
        const int attacks = arena.TimesPlayed("EnemyAttack");
        EXPECT_GT(attacks, 10);
        if (c.poisonAttack) {
            // The limits are wide because the dice decide. With 24 attacks, whole-number division
            // gives 4 and 19, so 5 to 18 poisonings pass.
            EXPECT_GT(poisonings, attacks / 5) << "about every second strike poisons";
            EXPECT_LT(poisonings, attacks * 4 / 5) << "about every second strike poisons";
        } else {
            EXPECT_EQ(poisonings, 0);
        }
    }
}

TEST(EnemyBehaviour, AnEnemyKilledBeforeItsStrikeLandsDoesNotHurtTheHero) {
    EnemyWorld arena;
    ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, 4, R"(, "EnemyDamage": 5)")));
    const float before = arena.Health().hitPoint;
    arena.Frames(2); // the strike is under way, its hurt 0.3 s off
    // Without a strike under way the unchanged health at the end would prove nothing.
    ASSERT_TRUE(arena.EnemyNamed("Rat").areaAttack);
    arena.EnemyNamed("Rat").TakeDamage(500);
    // Runs past the moment at which the hurt would have landed, so a strike that outlived its
    // enemy would show.
    arena.Seconds(0.5);
    EXPECT_EQ(arena.Health().hitPoint, before);
}

TEST(EnemyBehaviour, ShootsWhenItFacesTheHeroAndTheShotPassesOtherEnemies) {
    EnemyWorld arena;
    arena.content().AddTemplate("TestArrow", R"({"name": "Arrow", "components": [
        {"type": "SphereCollider", "radius": 0.3, "isTrigger": true}, {"type": "Rigidbody"},
        {"type": "EnemyProjectile", "projectileDamage": 7, "impactSound": "Hit", "Speed": 20}]})");
    // The archer faces south toward the hero from 12 away; a frozen, sleeping rat stands between.
    ASSERT_TRUE(arena.LoadArena(
        Enemy("Archer", 0, 12,
              R"(, "projectilePrefab": "TestArrow", "Freeze": true, "delayBetweenAttack": 0)") +
            ", " + Enemy("Rat", 2.5f, 6, R"(, "awakeDistance": 0, "areaAttackDistance": 0)"),
        0, 0));
    arena.EnemyNamed("Archer").transform().SetEulerAngles({0, 180, 0});
    game::HealthSystem& health = arena.Health();
    health.maxHitPoint = health.hitPoint = 100;
    health.Regenerate = false;
    // At speed 20 the 12 units take 0.6 s, which with the longest pause of 2 s makes 2.6 s, enough
    // for one shot to arrive.
    arena.Seconds(2.6); // a pause of up to 2 s, then the shot's flight
    const int hits = arena.TimesPlayed("Hit");
    EXPECT_GE(hits, 1);
    // The number of shots depends on the random pauses, so the expected health follows the impacts
    // heard: two hits leave 100 - 14 = 86.
    EXPECT_FLOAT_EQ(health.hitPoint, 100.0f - 7.0f * static_cast<float>(hits))
        << "a shot's damage has no spread and no luck";
    EXPECT_EQ(arena.EnemyNamed("Rat").currentHealth, 100);
}

TEST(EnemyBehaviour, AMissingHeroAnimatorOrShotTemplateIsReportedOnceAndTheEnemyGoesOn) {
    EnemyWorld lonely;
    // LoadCondition places just the given objects, whereas LoadArena would add a hero.
    ASSERT_TRUE(lonely.LoadCondition(Enemy("Rat", 0, 4)));
    lonely.Seconds(1);
    int warnings = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
        warnings += line.text.find("\"Hero\"") != std::string::npos;
    // The enemy looks for the hero through a whole second of frames, so a warning on every frame
    // would show up here as dozens.
    EXPECT_EQ(warnings, 1);

    // No animator: it still wakes, comes and strikes.
    EnemyWorld unanimated;
    ASSERT_TRUE(unanimated.LoadArena(
        R"({"name": "Rat", "tag": "Enemy", "position": [0, 0, 12], "components": [
            {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "EnemyAI", "delayBetweenMove": 0.1}]})"));
    // The rat has to walk from 12 to 8 to 4 before it is within melee distance. The short
    // delayBetweenMove keeps the pauses small enough for both steps to fit.
    unanimated.Seconds(6);
    EXPECT_TRUE(unanimated.EnemyNamed("Rat").areaAttack);
    int animatorWarnings = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
        animatorWarnings += line.text.find("no animator") != std::string::npos;
    EXPECT_EQ(animatorWarnings, 1);

    EnemyWorld arena;
    ASSERT_TRUE(arena.LoadArena(Enemy(
        "Archer", 0, 12, R"(, "projectilePrefab": "NoSuchShot", "Freeze": true, "delayBetweenAttack": 0)")));
    arena.EnemyNamed("Archer").transform().SetEulerAngles({0, 180, 0});
    // Drops what was logged while loading, so the count below covers the attempts to shoot.
    engine::Log::Clear();
    // With pauses of up to 2 s this is time for several attempts, and they must still give a
    // single warning.
    arena.Seconds(12);
    int shotWarnings = 0;
    for (const engine::LogLine& line : engine::Log::Lines())
        shotWarnings +=
            line.level == engine::LogLevel::Warning && line.text.find("NoSuchShot") != std::string::npos;
    EXPECT_EQ(shotWarnings, 1);
    // Puts the hero 4 from the archer, inside melee distance. The archer is frozen and could not
    // come closer by itself.
    arena.Hero().transform().SetPosition({0, 0, 8});
    arena.Seconds(0.5);
    EXPECT_TRUE(arena.EnemyNamed("Archer").areaAttack) << "it still strikes in melee";
}

TEST(EnemyBehaviour, TheHealthBarShowsAtMeleeDistanceWithTheHealthLeft) {
    EnemyWorld arena;
    const std::string rat =
        R"({"name": "Rat", "id": "Rat", "tag": "Enemy", "position": [0, 0, 8], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "EnemyAI", "Freeze": true}],
        "children": [{"name": "Bar", "components": [{"type": "MeshRenderer"}, {"type": "EnemyHealthBar"}]}]})";
    // The hero stands 8 from the rat, which is frozen so that it cannot walk into melee distance
    // and show the bar too early.
    ASSERT_TRUE(arena.LoadArena(rat));
    const engine::MeshRenderer& bar = *arena->Find("Rat/Bar")->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(bar.Enabled()) << "hidden in the chasing band";
    arena.Hero().transform().SetPosition({0, 0, 4});
    arena.Frames(2);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_EQ(bar.GetFloat("_Fill"), 1.0f);
    arena.EnemyNamed("Rat").TakeDamage(25);
    arena.Frames(1);
    // 100 - 25 leaves 75 of 100. The fraction 0.75 has an exact float value, so no tolerance is
    // needed.
    EXPECT_EQ(bar.GetFloat("_Fill"), 0.75f);
}

TEST(EnemyBehaviour, AGameSavedDuringAStepLoadsWithTheEnemyOnItsTargetCell) {
    EnemyWorld arena;
    ASSERT_TRUE(arena.LoadArena(Enemy("Rat", 0, 12), 0, 0));
    arena.Seconds(0.4);
    // Makes sure the save is taken between two cells. After the step had ended, the test would
    // pass without showing anything.
    ASSERT_TRUE(arena.EnemyNamed("Rat").Moving);
    game::SaveLoadSystem::SaveNew(arena.world());
    // A fresh scene puts the rat back at z = 12, so the position checked below has to come from
    // the save.
    ASSERT_TRUE(arena->LoadSceneNow("Condition"));
    game::SaveLoadSystem::Load(arena.world());
    // Neither the starting cell at 12 nor the point reached after 0.4 s, but the target of the
    // step. No frame is run after loading, so the load itself must place the enemy.
    EXPECT_EQ(arena.EnemyNamed("Rat").transform().Position(), (Vector3{0, 0, 8}));
}

} // namespace
