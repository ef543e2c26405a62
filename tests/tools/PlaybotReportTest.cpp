// The bot's difficulty report, gathered from the hero's condition between batches of input: each
// level's time, lowest hit points, healing, mana, kills and deaths land on the level they happened
// on, the hero's own regeneration is not counted as healing, and a level come back to adds to its row.

#include "tools/playbot/Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds hero samples by hand, feeds them in time order to a fresh DifficultyReport in each test
// and checks the rows, text and file that come out. A sample holds the hero's state and running
// totals at one moment, so time, healing, mana and kills come from the difference between
// neighbouring samples. That difference is credited to the level of the later sample, which makes
// the order of the Observe calls part of each expected number. A death is in no sample and is told
// to the report by a separate call.
playbot::ConditionSample At(double seconds, int level, double hitPoints, double mana, int kills = 0, int heroLevel = 1,
                            double maxHitPoints = 20) {
    playbot::ConditionSample sample;
    sample.gameSeconds = seconds;
    sample.level = level;
    sample.levelName = level == 0 ? "Forest" : "Level " + std::to_string(level);
    sample.heroLevel = heroLevel;
    sample.hitPoints = hitPoints;
    sample.maxHitPoints = maxHitPoints;
    sample.mana = mana;
    sample.maxMana = 20;
    sample.kills = kills;
    return sample;
}

TEST(PlaybotReport, EachLevelKeepsWhatHappenedOnIt) {
    playbot::DifficultyReport report;
    report.Observe(At(0, 0, 20, 20));
    report.Observe(At(30, 0, 20, 20));
    report.Observe(At(52, 1, 20, 20)); // the stairs' fade ends on level 1
    report.Observe(At(60, 1, 11, 20, 1));
    report.Observe(At(61, 1, 17, 10, 2)); // an apple and a spell: healed 6, 10 mana spent
    report.Observe(At(70, 1, 14, 15, 2, 2, 26)); // a mana potion is no mana spent; a level up is no healing
    report.Observe(At(100, 2, 14, 15, 3, 2, 26));

    // The rows are indexed right below, so a wrong count has to end the test here.
    ASSERT_EQ(report.Levels().size(), 3u);
    const playbot::LevelRecord& forest = report.Levels()[0];
    const playbot::LevelRecord& cellar = report.Levels()[1];
    const playbot::LevelRecord& second = report.Levels()[2];
    EXPECT_EQ(forest.level, 0);
    EXPECT_EQ(forest.name, "Forest");
    EXPECT_DOUBLE_EQ(forest.gameSeconds, 30);
    // The 22 seconds from 30 to 52 belong to the level of the later sample: 22 on arrival and 18
    // more up to 70 make 40, while the forest stops at 30.
    EXPECT_DOUBLE_EQ(cellar.gameSeconds, 40);
    EXPECT_DOUBLE_EQ(second.gameSeconds, 30);
    EXPECT_DOUBLE_EQ(cellar.lowestHitPoints, 11);
    // The maximum is the one that held at the lowest moment: 11 of 20 at 60 seconds, although it
    // has grown to 26 by 70.
    EXPECT_DOUBLE_EQ(cellar.maxHitPointsThen, 20);
    EXPECT_DOUBLE_EQ(cellar.healing, 6);
    // Only falls add up: 20 to 10 counts 10, and the later rise to 15 takes nothing back.
    EXPECT_DOUBLE_EQ(cellar.manaUsed, 10);
    EXPECT_EQ(cellar.kills, 2);
    EXPECT_EQ(cellar.heroLevelOnLeaving, 2);
    EXPECT_EQ(forest.heroLevelOnLeaving, 1);
    // The samples carry the running total 3; the row gets only the rise from 2 to 3.
    EXPECT_EQ(second.kills, 1);
    EXPECT_EQ(cellar.deaths + forest.deaths + second.deaths, 0);
}

TEST(PlaybotReport, RegenerationIsNotHealingButFoodIs) {
    struct Case {
        const char* what;
        double seconds;  // between the two samples
        double gained;   // hit points
        double healing;  // what the report counts
    };
    // A gain is weighed against the time it took: 0.3 in 13 seconds counts as nothing, 3 in half a
    // second as food. Once a gain counts, it counts whole, so 3.1 in 6.5 seconds stays 3.1 with no
    // tick taken off. A loss gives 0, not a negative amount.
    const Case cases[] = {
        {"one regeneration tick", 2, 0.1, 0},
        {"three ticks over a long wait", 13, 0.3, 0},
        {"a pear between two samples", 0.5, 3, 3},
        {"a pear and a tick", 6.5, 3.1, 3.1},
        {"a blow", 1, -4, 0},
    };
    for (const Case& c : cases) {
        playbot::DifficultyReport report;
        report.Observe(At(10, 2, 10, 20));
        report.Observe(At(10 + c.seconds, 2, 10 + c.gained, 20));
        // The gain is a difference of doubles such as 13.1 - 10, which need not come out exact,
        // hence the tolerance.
        EXPECT_NEAR(report.Levels()[0].healing, c.healing, 1e-9) << c.what;
    }
}

TEST(PlaybotReport, ALevelComeBackToAddsToItsRowAndADeathCounts) {
    playbot::DifficultyReport report;
    report.Observe(At(0, 3, 20, 20));
    report.Observe(At(10, 3, 15, 20, 1));
    report.Observe(At(20, 4, 15, 20, 1));
    report.Observe(At(25, 3, 12, 20, 2)); // back up the stairs
    report.Observe(At(30, 3, 4, 20, 2));
    // The call names no level, so the death lands on the level of the last sample, 3. It also
    // brings that row's lowest hit points to 0, although the lowest sample seen was 4.
    report.Died();

    // Three stays make two rows, because the return to level 3 reuses its first row.
    ASSERT_EQ(report.Levels().size(), 2u);
    const playbot::LevelRecord& third = report.Levels()[0];
    EXPECT_EQ(third.level, 3);
    // 10 seconds from the first stay and 10 from 20 to 30; the 10 between them went to level 4.
    EXPECT_DOUBLE_EQ(third.gameSeconds, 20);
    EXPECT_EQ(third.kills, 2);
    EXPECT_EQ(third.deaths, 1);
    EXPECT_DOUBLE_EQ(third.lowestHitPoints, 0);
    EXPECT_EQ(report.Levels()[1].deaths, 0);
}

TEST(PlaybotReport, TheTableAndTheCsvHoldEveryLevel) {
    playbot::DifficultyReport report;
    report.Observe(At(0, 0, 20, 20));
    report.Observe(At(52, 1, 20, 20));
    report.Observe(At(80, 1, 8.6, 14, 3));

    std::istringstream table(report.Table());
    std::string header, forest, cellar, more;
    std::getline(table, header);
    std::getline(table, forest);
    std::getline(table, cellar);
    // One header and one row for each level are the whole table; a total line at the end would
    // fail here.
    EXPECT_FALSE(std::getline(table, more));
    EXPECT_NE(header.find("lowest hp"), std::string::npos);
    EXPECT_EQ(forest.rfind("0 Forest", 0), 0u) << forest;
    // The table rounds 8.6 to a whole 9, while the CSV below keeps the decimal.
    EXPECT_NE(cellar.find(" 9/20 "), std::string::npos) << cellar;

    // The whole text is compared, so a renamed, added or moved column has to be changed here too.
    // In the last row 80.0 is 52 + 28 seconds and 6.0 is the mana fallen from 20 to 14.
    EXPECT_EQ(report.Csv(), "level,name,game_seconds,hero_level,lowest_hit_points,max_hit_points,healing,mana_used,kills,deaths\n"
                            "0,Forest,0.0,1,20.0,20,0.0,0.0,0,0\n"
                            "1,Level 1,80.0,1,8.6,20,0.0,6.0,3,0\n");
}

TEST(PlaybotReport, TheCsvIsWrittenOrTheFileNamedInTheError) {
    playbot::DifficultyReport report;
    report.Observe(At(0, 1, 20, 20));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "draskmere-report-test";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(report.WriteCsv(folder / "playthrough.csv", error)) << error;
    std::ifstream written(folder / "playthrough.csv");
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), report.Csv());

    // The folder "missing" is not created, so this holds only while WriteCsv does not make parent
    // folders itself.
    const std::filesystem::path nowhere = folder / "missing" / "playthrough.csv";
    EXPECT_FALSE(report.WriteCsv(nowhere, error));
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

} // namespace
