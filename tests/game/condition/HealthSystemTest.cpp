// The hero's health, mana and poison: damage through armor, the hurt flash, death and the fall
// into the death screen, god mode, regeneration, the bars, figures and stats lines, and the saved
// record.

#include "game/ambient/Shaker.h"
#include "game/flow/EasyFader.h"
#include "game/flow/GameManager.h"
#include "game/save/SaveDocument.h"
#include "tests/game/condition/ConditionWorld.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using game::EasyFader;
using game::GameManager;
using game::HealthSystem;
using testing_support::ConditionWorld;
using testing_support::kBarWidth;

namespace {

const Color kRed{1, 0, 0, 1};
// Death tips and shakes the view, so the scene needs a main camera with a Shaker for the tests to
// look at.
constexpr const char* kView =
    R"({"name": "View", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "Shaker"}]})";

// Each test gets a fresh world with the view loaded. A failed load in SetUp is fatal, so the test
// body does not run on a half-built scene.
struct HealthSystemTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(world.LoadCondition(kView)); }
    HealthSystem& health() { return world.Health(); }
    // A full bar rests at x = 0 and an empty one at -kBarWidth.
    float BarX(const char* bar) {
        return world->Find(std::string("Canvas/") + bar)->transform().LocalPosition().x;
    }
    ConditionWorld world;
};

TEST_F(HealthSystemTest, DamageGoesThroughArmorAndAlwaysRemovesAtLeastOnePoint) {
    struct Case {
        const char* what;
        int armorTotal;
        int armorDivider;
        float hitPoint;
        float damage;
        float left;
    };
    // Armor takes off whole points: 7 / 3 gives 2, so 10 damage becomes 8 and 20 falls to 12. With
    // 30 armor the cut of 10 exceeds the 5 dealt, and the minimum of 1 applies. A hit of 1 on 1.5
    // leaves 0.5, which becomes 0.
    const Case cases[] = {
        {"half a point against no armor", 0, 3, 20, 0.5f, 19},
        {"every 3 armor take 1 off", 7, 3, 20, 10, 12},
        {"a divider of 0 takes nothing off", 7, 0, 20, 10, 10},
        {"armor above the damage still lets 1 through", 30, 3, 20, 5, 19},
        {"a remainder below 1 is nothing", 0, 3, 1.5f, 1, 0},
        {"never below 0", 0, 3, 3, 50, 0},
    };
    // One health system serves all the rows, so each row sets every input again. No frame runs
    // between them, so a row that ends at 0 does not play out a death.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        health().armorTotal = test.armorTotal;
        health().armorDivider = test.armorDivider;
        health().hitPoint = test.hitPoint;
        health().TakeDamage(test.damage);
        EXPECT_FLOAT_EQ(health().hitPoint, test.left);
    }
}

TEST_F(HealthSystemTest, ArmorFromEquipmentAddsToTheBaseAndABaseCountsTwiceAtStartUp) {
    health().UpdateArmor(4);
    EXPECT_EQ(health().armorTotal, 4);
    // Taking equipment off is the same call with a negative amount.
    health().UpdateArmor(-4);
    EXPECT_EQ(health().armorTotal, 0);

    // The base has to come from the scene data, since it is counted at start-up. The single frame
    // lets start-up finish, and 3 then shows as 6.
    ConditionWorld based;
    ASSERT_TRUE(based.Load(
        "Based",
        R"({"objects": [{"name": "H", "components": [{"type": "HealthSystem", "armorBase": 3}]}]})"));
    based.Frames(1);
    EXPECT_EQ(based.Health().armorTotal, 6);
}

// A hit of 1 on 1.5 leaves half a point, which counts as dead. The waits below add up, so changing
// one moves every later check along the death sequence.
TEST_F(HealthSystemTest, AHitSoundsAndFlashesRedAndAHeroLeftBelowOnePointFallsIntoTheDeathScreen) {
    health().hitPoint = 1.5f;
    health().TakeDamage(1);
    EXPECT_EQ(health().hitPoint, 0);
    EXPECT_EQ(world.TimesPlayed("HeroHurt"), 1);
    ASSERT_TRUE(EasyFader::instance);
    EXPECT_EQ(EasyFader::instance->uicolor, (Color{1, 0, 0, 0.5f})); // the soft flash, on by default
    EXPECT_FALSE(health().HeroDead); // the flash runs first

    world.Seconds(0.15);
    EXPECT_TRUE(health().HeroDead);
    EXPECT_TRUE(GameManager::Instance->freezePlayerInput());
    EXPECT_EQ(world.TimesPlayed("HeroDies"), 1);
    // The death replaces the half-strength flash with a full red that fades in over 2 seconds.
    EXPECT_EQ(EasyFader::instance->uicolor, kRed);
    EXPECT_EQ(EasyFader::instance->fadeDir, 1);
    EXPECT_FLOAT_EQ(EasyFader::instance->duration, 2);

    // The view tips 30 degrees up or down and rolls 45 left or right, then shakes back to rest.
    world.Seconds(0.45);
    const Vector3 angles = world->Find("View")->transform().EulerAngles();
    // Euler angles may come back as 330 for a tilt of -30. Taking the smaller of the angle and 360
    // minus it gives 30 for either direction.
    EXPECT_NEAR(std::min(angles.x, 360 - angles.x), 30, 1e-3);
    EXPECT_NEAR(std::min(angles.z, 360 - angles.z), 45, 1e-3);
    EXPECT_TRUE(game::Shaker::Instance->IsShaking());
    world.Seconds(0.6);
    EXPECT_FALSE(game::Shaker::Instance->IsShaking());
    // The shake moves the view about, so it must put it back exactly where it was and not leave a
    // small offset behind.
    EXPECT_EQ(world->Find("View")->transform().LocalPosition(), Vector3(0, 0, 0));

    // Damage while dead still counts but flashes no more.
    health().hitPoint = 5;
    // The points are raised to 5 by hand so that the loss can be seen: 5 - 2 = 3, while the count
    // of hurt sounds stays at 1.
    health().TakeDamage(2);
    EXPECT_EQ(health().hitPoint, 3);
    EXPECT_EQ(world.TimesPlayed("HeroHurt"), 1);

    // The waits so far make 0.15 + 0.45 + 0.6 + 1.7 = 2.9 seconds. The scene must still be the old
    // one here and have changed by 3.2.
    world.Seconds(1.7); // 2.9 s after the death began
    EXPECT_EQ(world->ActiveSceneName(), "Condition");
    world.Seconds(0.3);
    EXPECT_EQ(world->ActiveSceneName(), "HeroDies");
}

// The second hit lands when the points are already 0 but the death has not begun, so it still
// flashes. It must neither start a second death nor let its own fade-out undo the death's fade.
TEST(HealthSystemDeath, TwoKillingHitsCloseTogetherFlashTwiceButDieOnceIntoRed) {
    for (const int framesApart : {2, 5}) { // the second flash still rising, or fading when the death begins
        SCOPED_TRACE(framesApart);
        ConditionWorld world;
        ASSERT_TRUE(world.LoadCondition(kView));
        world.Health().hitPoint = 1;
        world.Health().TakeDamage(1);
        world.Frames(framesApart);
        world.Health().TakeDamage(1);
        world.Seconds(1);
        EXPECT_EQ(world.TimesPlayed("HeroHurt"), 2);
        EXPECT_EQ(world.TimesPlayed("HeroDies"), 1);
        ASSERT_TRUE(EasyFader::instance);
        EXPECT_EQ(EasyFader::instance->fadeDir, 1); // the death's slow fade to red goes on
        // About half of the 2-second fade has run by now. An alpha near 0 would mean that the
        // second flash had cleared the screen.
        EXPECT_GT(EasyFader::instance->alpha, 0.3f);
    }
}

TEST_F(HealthSystemTest, InGodModeEveryHitSoundsAndFlashesButTheHeroLives) {
    GameManager::Instance->godMode = true;
    for (int hit = 0; hit < 3; ++hit) {
        // 25 is more than the hero's 20 points, so each of these hits would kill without god mode.
        health().TakeDamage(25);
        EXPECT_EQ(health().hitPoint, 0);
        world.Frames(1); // refilled before the flash looks
        EXPECT_EQ(health().hitPoint, 20);
        // Lets the flash run out before the next hit, past the moment at which a death would have
        // begun.
        world.Seconds(0.2);
    }
    EXPECT_EQ(world.TimesPlayed("HeroHurt"), 3);
    // Longer than the roughly 3 seconds from death to the death screen, so a death that had
    // started would have shown itself by now.
    world.Seconds(3.5);
    EXPECT_FALSE(health().HeroDead);
    EXPECT_EQ(world.TimesPlayed("HeroDies"), 0);
    EXPECT_EQ(world->ActiveSceneName(), "Condition");
}

TEST_F(HealthSystemTest, ManaAndHealingStayWithinZeroAndTheMaximum) {
    struct Case {
        float mana;
        float used;
        float left;
    };
    // 5.5 - 5 leaves 0.5, which drops to 0 as a remainder below 1 does for health, while 20 - 19
    // leaves exactly 1 and is kept.
    for (const Case test : {Case{5.5f, 5, 0}, Case{5.5f, 3, 2.5f}, Case{20, 25, 0}, Case{20, 19, 1}}) {
        health().manaPoint = test.mana;
        health().UseMana(test.used);
        EXPECT_FLOAT_EQ(health().manaPoint, test.left) << test.mana << " - " << test.used;
    }
    health().RestoreMana(100);
    EXPECT_EQ(health().manaPoint, 20);
    health().hitPoint = 3;
    health().HealDamage(100);
    EXPECT_EQ(health().hitPoint, 20);
}

TEST_F(HealthSystemTest, PoisonDealsFiveTicksFiveSecondsApartAndPoisoningAgainDoesNotRestartThem) {
    // Regeneration would add its tenths between the ticks and spoil the exact figures.
    health().Regenerate = false;
    GameObject& overlay = *world->Find("Canvas/Poison Drop");
    health().GetPoisoned();
    world.Seconds(4.9);
    EXPECT_EQ(health().hitPoint, 20);
    EXPECT_TRUE(overlay.ActiveSelf());
    // The first tick falls at 5 seconds and takes 3 points. Checking at 4.9 and 5.1 pins it from
    // both sides.
    world.Seconds(0.2);
    EXPECT_EQ(health().hitPoint, 17);
    world.Seconds(5);
    EXPECT_EQ(health().hitPoint, 14);
    health().GetPoisoned(); // already running: changes nothing
    // PoisonActive grows by 12 with each tick, so 24 means two are done. A restart would have put
    // it back.
    EXPECT_EQ(health().PoisonActive, 24);
    // The last three ticks bring 14 down to 5, five ticks of 3 in total. The further 10 seconds
    // below show that no sixth follows.
    world.Seconds(15);
    EXPECT_EQ(health().hitPoint, 5);
    EXPECT_FALSE(health().Poisoned);
    EXPECT_FALSE(overlay.ActiveSelf());
    world.Seconds(10);
    EXPECT_EQ(health().hitPoint, 5);
    EXPECT_EQ(world.TimesPlayed("HeroHurt"), 5);
}

TEST_F(HealthSystemTest, CuringPoisonEndsItAndHidesTheOverlay) {
    health().GetPoisoned();
    world.Frames(1);
    health().HealPoisoned();
    EXPECT_FALSE(health().Poisoned);
    EXPECT_FALSE(world->Find("Canvas/Poison Drop")->ActiveSelf());
    // Six seconds reach past the first tick at 5, so full health means that the running poison
    // really stopped and was not merely hidden.
    world.Seconds(6);
    EXPECT_EQ(health().hitPoint, 20);
}

TEST_F(HealthSystemTest, RegenerationGivesBackATenthEverySixSeconds) {
    health().hitPoint = 10;
    health().manaPoint = 10;
    world.Seconds(5.9);
    EXPECT_EQ(health().hitPoint, 10);
    world.Seconds(0.2);
    EXPECT_FLOAT_EQ(health().hitPoint, 10.1f);
    EXPECT_FLOAT_EQ(health().manaPoint, 10.1f);
}

TEST_F(HealthSystemTest, BarsSlideLeftByTheShareLostAndFiguresAreWholeNumbers) {
    EXPECT_FLOAT_EQ(BarX("Health Bar"), 0);
    health().hitPoint = 10;
    health().manaPoint = 5.5f;
    // The fields were written directly, so the bars and texts show the new values only after this
    // call.
    health().UpdateGraphics();
    EXPECT_FLOAT_EQ(BarX("Health Bar"), -kBarWidth / 2);
    EXPECT_FLOAT_EQ(BarX("Mana Bar"), 5.5f / 20 * kBarWidth - kBarWidth);
    EXPECT_EQ(world.TextOf("Health Text").text, "10/20");
    EXPECT_EQ(world.TextOf("Mana Text").text, "6/20"); // halves round up
    EXPECT_EQ(world.StatsLine("hltText"), "Health 10/20");
    EXPECT_EQ(world.StatsLine("manaText"), "Mana 6/20");
    // The share is points over maximum, so a maximum of 0 needs its own answer instead of a
    // division by zero.
    health().maxHitPoint = 0; // a broken maximum shows an empty bar, not a bar thrown off screen
    health().UpdateHealthBar();
    EXPECT_FLOAT_EQ(BarX("Health Bar"), -kBarWidth);
}

TEST_F(HealthSystemTest, TotalsWriteTheirStatsLines) {
    health().UpdateLuck(2);
    health().UpdateStrength(1);
    health().UpdateKills(1);
    health().UpdateSecrets(1);
    health().UpdateMoves(3);
    EXPECT_EQ(world.StatsLine("luckText"), "Luck 2");
    EXPECT_EQ(world.StatsLine("strengthText"), "Strength 1");
    EXPECT_EQ(world.StatsLine("killsText"), "Enemies killed 1");
    EXPECT_EQ(world.StatsLine("secretsText"), "Secrets 1/23");
    EXPECT_EQ(world.StatsLine("movesText"), "Moves 3");
}

// A save may hold the largest count there is (the save fuzzer loaded one and then killed a rat):
// one more keeps it there instead of running over.
TEST_F(HealthSystemTest, ATotalAtTheTopOfItsRangeStaysThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    const struct {
        const char* what;
        // Pointers to members let one loop drive five totals through their own update methods. A
        // new total needs just one more row.
        int game::HealthSystem::*total;
        void (game::HealthSystem::*add)(int);
    } totals[] = {
        {"luck", &game::HealthSystem::luckTotal, &game::HealthSystem::UpdateLuck},
        {"strength", &game::HealthSystem::strengthTotal, &game::HealthSystem::UpdateStrength},
        {"moves", &game::HealthSystem::movesTotal, &game::HealthSystem::UpdateMoves},
        {"kills", &game::HealthSystem::killsTotal, &game::HealthSystem::UpdateKills},
        {"secrets", &game::HealthSystem::secretsTotal, &game::HealthSystem::UpdateSecrets},
    };
    for (const auto& each : totals) {
        SCOPED_TRACE(each.what);
        // Starting one below the top tests both sides of the limit: the first addition reaches it
        // exactly, and the second must leave it there. Signed overflow is undefined in C++, so the
        // check has to come before the sum.
        health().*each.total = kTop - 1;
        (health().*each.add)(1);
        EXPECT_EQ(health().*each.total, kTop);
        (health().*each.add)(1);
        EXPECT_EQ(health().*each.total, kTop);
    }
    EXPECT_EQ(world.StatsLine("killsText"), "Enemies killed 2147483647");
}

TEST(HealthSystemMoves, EveryStepAndTurnOfTheHeroCountsOneMove) {
    ConditionWorld world;
    ASSERT_TRUE(world.LoadCondition(R"({"template": "Hero", "position": [0, 0, 0]})"));
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    // Gives the step time to finish before the turn is asked for, so that the two count as
    // separate moves.
    world.Seconds(0.5);
    world.Input().PressKey("d");
    world.Frames(1);
    world.Input().ReleaseKey("d");
    world.Seconds(0.5);
    EXPECT_EQ(world.Health().movesTotal, 2);
    EXPECT_EQ(world.StatsLine("movesText"), "Moves 2");
}

TEST(HealthSystemSave, TheRecordKeepsItsFieldsThroughTheSaveFileAndArmorIsNotAmongThem) {
    // The text outlives the first world, which is destroyed at the end of the block. The second
    // world can thus learn the values only from the saved document.
    std::string text;
    {
        ConditionWorld world;
        ASSERT_TRUE(world.LoadCondition());
        HealthSystem& health = world.Health();
        health.GetPoisoned();
        // One poison tick passes, so the record is taken in the middle of a poisoning, with
        // PoisonActive at 12.
        world.Seconds(5.1);
        ASSERT_EQ(health.PoisonActive, 12);
        health.hitPoint = 17;
        health.maxHitPoint = 32;
        health.manaPoint = 3;
        health.maxManaPoint = 26;
        health.UpdateLuck(1);
        health.UpdateStrength(2);
        health.UpdateMoves(40);
        health.UpdateKills(3);
        health.UpdateSecrets(4);
        // Armor is given a value so that its absence from the text, and the 0 after loading, prove
        // it was left out.
        health.UpdateArmor(9);
        auto entity = std::make_shared<game::EntityRecord>();
        entity->components.emplace_back("0HealthSystem", health.SaveState());
        game::StateDictionary state;
        state.Set("hud", entity);
        auto written = game::WriteSaveDocument(state);
        ASSERT_TRUE(written) << written.error;
        text = *written;
    }
    // The members in the order the game has always written them.
    std::size_t at = text.find("\"HealthSystem+HeroData, Draskmere\"");
    ASSERT_NE(at, std::string::npos);
    for (const char* field :
         {"hitPoint", "maxHitPoint", "manaPoint", "maxManaPoint", "luckTotal", "strengthTotal", "movesTotal",
          "killsTotal", "secretsTotal", "Poisoned", "PoisonActive"}) {
        // Each search starts where the last one matched, so a field out of order is not found. The
        // quotes in the pattern keep a name from matching inside a longer one.
        const std::size_t next = text.find(fmt::format("\"{}\"", field), at);
        ASSERT_NE(next, std::string::npos) << field;
        at = next;
    }
    EXPECT_EQ(text.find("armor"), std::string::npos);

    auto read = game::ReadSaveDocument(text);
    ASSERT_TRUE(read) << read.error;
    ConditionWorld world;
    ASSERT_TRUE(world.LoadCondition());
    HealthSystem& health = world.Health();
    health.LoadState((*read->Find("hud"))->components.front().second);
    EXPECT_EQ(health.hitPoint, 17);
    EXPECT_EQ(health.maxManaPoint, 26);
    EXPECT_EQ(health.secretsTotal, 4);
    EXPECT_EQ(health.armorTotal, 0);
    // No frame has run since LoadState, so loading itself must redraw the texts.
    EXPECT_EQ(world.TextOf("Health Text").text, "17/32");
    for (const auto& [line, shown] : {std::pair{"luckText", "Luck 1"},
                                      {"strengthText", "Strength 2"},
                                      {"movesText", "Moves 40"},
                                      {"killsText", "Enemies killed 3"},
                                      {"secretsText", "Secrets 4/23"}})
        EXPECT_EQ(world.StatsLine(line), shown);
    // The poison goes on where it was: four ticks to go.
    EXPECT_TRUE(health.Poisoned);
    EXPECT_EQ(health.PoisonActive, 12);
    health.Regenerate = false;
    // Four ticks of 3 take 17 down to 5. A poison that began again would still be active here,
    // with its fifth tick to come.
    world.Seconds(20.2);
    EXPECT_FALSE(health.Poisoned);
    EXPECT_EQ(health.hitPoint, 5);
}

} // namespace
