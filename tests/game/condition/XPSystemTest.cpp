// Experience and levels: the level curve, the rewards of each level gained, the maximum level,
// the popup that shows what was gained, and loading a saved level.

#include "game/condition/PopupText.h"
#include "game/save/SaveDocument.h"
#include "tests/game/condition/ConditionWorld.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;
using game::XPSystem;
using testing_support::ConditionWorld;

namespace {

// Feeds experience in through GainExp or LoadState and checks what comes out: level, maximum hit
// and mana points, luck, strength, stats lines, message, sound and popup. The hero starts at level
// 1 with maximums of 20, and each new level adds 6 to them, which is where the figures 26, 32, 38
// and 44 come from. Fixture tests start from a freshly loaded condition scene; the save test
// builds its own world so that it can write and read a record before loading the scene.
struct XPSystemTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(world.LoadCondition()); }
    XPSystem& xp() { return world.Experience(); }
    game::HealthSystem& health() { return world.Health(); }
    ConditionWorld world;
};

TEST_F(XPSystemTest, TheLevelFollowsTheCurveOfBaseTimesLevelTimesLevelLessOneHalved) {
    // The values sit on both sides of the thresholds. Level L begins at 100 * L * (L - 1) / 2:
    // level 3 at 100 * 3 * 2 / 2 = 300, and level 200 at 100 * 200 * 199 / 2 = 1990000, which is
    // also MaxExp.
    const std::pair<int, int> levels[] = {{0, 1},   {99, 1},  {100, 2},  {299, 2},       {300, 3},
                                          {599, 3}, {600, 4}, {1000, 5}, {1989999, 199}, {1990000, 200}};
    for (const auto& [experience, level] : levels)
        EXPECT_EQ(xp().LevelFor(experience), level) << experience;
    EXPECT_EQ(xp().MaxExp, 1990000);
}

// A level curve past what an int holds (a very high maximum level) needs the most there is
// instead of running over.
TEST_F(XPSystemTest, AMaximumLevelBeyondWhatAnIntHoldsNeedsTheMostExperienceThereIs) {
    xp().MaxLevel = 10000;
    xp().LoadProgress(); // works the maximum out again
    EXPECT_EQ(xp().MaxExp, std::numeric_limits<int>::max());
    xp().GainExp(1000);
    EXPECT_EQ(xp().Level, 5);
}

TEST_F(XPSystemTest, ThreeHundredAtOnceGivesTwoRoundsOfRewardsWithOneMessageAndOneSound) {
    health().hitPoint = 15;
    // One gain crosses the thresholds at 100 and 300, so the maximums rise twice: 20 + 2 * 6 = 32.
    xp().GainExp(300);
    EXPECT_EQ(xp().Level, 3);
    EXPECT_EQ(xp().LevelUpCheck, 3);
    EXPECT_EQ(health().maxHitPoint, 32);
    EXPECT_EQ(health().maxManaPoint, 32);
    EXPECT_EQ(health().hitPoint, 15); // the maximum rises, not the hit points
    EXPECT_EQ(world.TextOf("Health Text").text, "15/32");
    EXPECT_EQ(world.Message(), "Level up!\n3");
    EXPECT_EQ(world.TimesPlayed("LevelUp"), 1);
    EXPECT_EQ(world.StatsLine("xpText"), "XP/Next 300/600");
    EXPECT_EQ(world.StatsLine("lvlText"), "Level 3");
    world.Seconds(0.6);
    EXPECT_EQ(world.Popup(), "300 XP");
}

TEST_F(XPSystemTest, EveryThirdLevelGainedGivesOneLuckAndOneStrength) {
    std::vector<int> luckByLevel;
    for (int level = 2; level <= 10; ++level) {
        // Gives exactly what is missing to the next threshold, so each pass gains a single level:
        // 100 from the start, then 200 to reach 300.
        xp().GainExp(xp().RequiredExp - xp().TotalExp);
        ASSERT_EQ(xp().Level, level);
        luckByLevel.push_back(health().luckTotal);
    }
    // Luck rises with the third, sixth and ninth level gained, which are levels 4, 7 and 10
    // because the hero starts at 1.
    EXPECT_EQ(luckByLevel, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(health().strengthTotal, 3);
    EXPECT_EQ(world.StatsLine("luckText"), "Luck 3");
    EXPECT_EQ(world.TimesPlayed("LevelUp"), 9);
}

TEST_F(XPSystemTest, ExperienceStopsAtTheMaximumLevel) {
    xp().GainExp(5000000);
    EXPECT_EQ(xp().TotalExp, xp().MaxExp);
    EXPECT_EQ(xp().Level, 200);
    EXPECT_TRUE(xp().MaxLevelReached);
    // At the top there is no further threshold, so the line shows the maximum on both sides.
    EXPECT_EQ(world.StatsLine("xpText"), "XP/Next 1990000/1990000");
    world.Seconds(0.6);
    EXPECT_EQ(world.Popup(), "Max level reached!");
    xp().GainExp(2147483647); // a sum that would overflow stays at the maximum too
    EXPECT_EQ(xp().TotalExp, xp().MaxExp);
}

TEST_F(XPSystemTest, ExperienceTakenAwayLowersTheLevelButKeepsTheRewardsUntilTheOldLevelIsPassed) {
    xp().GainExp(600);
    ASSERT_EQ(xp().Level, 4);
    // 600 - 400 = 200 lies between 100 and 300, hence level 2. The maximum stays at 20 + 3 * 6 =
    // 38, because rewards already given are not taken back.
    xp().GainExp(-400);
    EXPECT_EQ(xp().Level, 2);
    EXPECT_EQ(health().maxHitPoint, 38);
    xp().GainExp(400); // back at 4: nothing new
    EXPECT_EQ(health().maxHitPoint, 38);
    xp().GainExp(400); // 5
    EXPECT_EQ(health().maxHitPoint, 44);
    xp().GainExp(-5000); // no experience below nothing
    EXPECT_EQ(xp().TotalExp, 0);
    EXPECT_EQ(xp().Level, 1);
}

TEST_F(XPSystemTest, APopupShowsHalfASecondLaterInItsColourAndANewOneReplacesIt) {
    Text& popup = world.TextOf("Popup");
    const Animator& animator = *world->Find("Canvas/Popup")->GetComponent<Animator>();
    // Lets the animator come to rest in Hidden first, so that the timings below start from an idle
    // popup.
    world.Seconds(testing_support::kPopupLength + 0.1);
    ASSERT_EQ(animator.CurrentState(), "Hidden");
    game::PopupText::Instance->Popup("25 XP");
    world.Seconds(0.3);
    EXPECT_EQ(popup.text, "");
    game::PopupText::Instance->Popup(" 4 HP");
    // This is 0.75 s after the first request, past its half second, but only 0.45 s after the
    // second. An empty text therefore shows that the first was cancelled and not merely delayed.
    world.Seconds(0.45);
    EXPECT_EQ(popup.text, ""); // the first one is gone and the second not yet there
    world.Seconds(0.1);
    EXPECT_EQ(popup.text, " 4 HP");
    // The text's mark picks the colour: HP gives red, XP gives green.
    EXPECT_EQ(popup.color, Color(1, 0, 0, 1));
    game::PopupText::Instance->Popup("10 XP");
    world.Seconds(0.55);
    EXPECT_EQ(popup.color, Color(0, 1, 0, 1));
    EXPECT_EQ(animator.CurrentState(), "XPPopupText");
    // With the 0.55 s already run this comes to 0.05 s before the clip's length, counted from the
    // request; the next 0.1 s steps over the end.
    world.Seconds(testing_support::kPopupLength - 0.5 - 0.1);
    EXPECT_EQ(popup.text, "10 XP");
    world.Seconds(0.1);
    EXPECT_EQ(popup.text, ""); // cleared when the clip has run
    game::PopupText::Instance->Popup("Max level reached!");
    world.Seconds(0.55);
    EXPECT_EQ(popup.color, Color(0, 1, 0, 1)); // neither mark: the colour stays
}

TEST(XPSystemSave, ALoadedLevelIsRecomputedFromTheExperienceWithoutRewards) {
    ConditionWorld world; // registers the game's record types
    auto entity = std::make_shared<game::EntityRecord>();
    // The 7 disagrees with 300 experience on purpose: 300 makes level 3, so the check below shows
    // that the level comes from the experience.
    entity->components.emplace_back("1XPSystem", game::SaveRecord::Of(XPSystem::HeroData{7, 300}));
    game::StateDictionary state;
    state.Set("hud", entity);
    auto text = game::WriteSaveDocument(state);
    ASSERT_TRUE(text) << text.error;
    EXPECT_NE(text->find("\"XPSystem+HeroData, Draskmere\""), std::string::npos);
    auto read = game::ReadSaveDocument(*text);
    ASSERT_TRUE(read) << read.error;

    ASSERT_TRUE(world.LoadCondition());
    XPSystem& xp = world.Experience();
    xp.LoadState((*read->Find("hud"))->components.front().second);
    EXPECT_EQ(xp.Level, 3);
    EXPECT_EQ(xp.LevelUpCheck, 3);
    EXPECT_EQ(world.Health().maxHitPoint, 20);
    EXPECT_EQ(world.StatsLine("lvlText"), "Level 3");
    EXPECT_EQ(world.TimesPlayed("LevelUp"), 0);
    xp.GainExp(300); // to 4
    // Only level 4 is paid for: 20 + 6 = 26, not the 38 that earning 600 from nothing gives.
    EXPECT_EQ(world.Health().maxHitPoint, 26);
}

} // namespace
