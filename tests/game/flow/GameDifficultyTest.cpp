// Difficulty: enemies' health and what their blows and shots take are scaled on easy and hard and
// stay as the levels made them on normal; the save keeps the difficulty, a save from before
// difficulties continues on normal, and a record out of range is refused by name.

#include "engine/core/Log.h"
#include "engine/data/SourceTree.h"
#include "engine/services/Files.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameDifficulty.h"
#include "game/flow/GameManager.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/DungeonWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;
using game::Difficulty;
using game::EnemyAI;
using game::GameManager;
using testing_support::DungeonWorld;

namespace {

// Level 1's rats: 12 health, a blow of 2.
EnemyAI& HallRat(DungeonWorld& world) {
    return *world->Find("Level 1/Hall Rat")->GetComponent<EnemyAI>();
}

void NewGameOn(DungeonWorld& world, Difficulty difficulty) {
    GameManager::Instance->difficulty = difficulty;
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(2);
}

TEST(GameDifficulty, EnemiesHealthAndBlowsFollowTheDifficultyAndNormalIsAsTheLevelsMadeThem) {
    const struct {
        Difficulty difficulty;
        int ratHealth;
        float blowOfTen;
    } cases[] = {
        {Difficulty::Easy, 9, 6},
        {Difficulty::Normal, 12, 10},
        {Difficulty::Hard, 15, 14},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(game::DifficultyName(each.difficulty));
        DungeonWorld world{"forest", "level1"};
        NewGameOn(world, each.difficulty);
        EXPECT_EQ(HallRat(world).maxHealth, each.ratHealth);
        EXPECT_EQ(HallRat(world).currentHealth, each.ratHealth);
        EXPECT_FLOAT_EQ(game::ScaledEnemyDamage(10), each.blowOfTen);
    }
}

TEST(GameDifficulty, TheSaveKeepsItAndAnEnemysLoadedHealthIsNotScaledTwice) {
    DungeonWorld world{"forest", "level1"};
    NewGameOn(world, Difficulty::Hard);
    HallRat(world).TakeDamage(3); // 12 of 15
    game::SaveLoadSystem::SaveNew(world.world());

    GameManager::Instance->difficulty = Difficulty::Easy; // what the title screen shows now
    GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    EXPECT_EQ(GameManager::Instance->difficulty, Difficulty::Hard);
    EXPECT_EQ(HallRat(world).maxHealth, 15);
    EXPECT_EQ(HallRat(world).currentHealth, 12);
}

TEST(GameDifficulty, ASaveFromBeforeDifficultiesContinuesOnNormalAndABadRecordIsRefused) {
    DungeonWorld world{"forest", "level1"};
    NewGameOn(world, Difficulty::Hard);
    std::ifstream kept(SourceTree() / "tests/game/save/versions/dungeon_v1.save", std::ios::binary);
    std::stringstream text;
    text << kept.rdbuf();
    const auto file = game::SaveLoadSystem::fullSavePath(world.world());
    ASSERT_TRUE(Files::CreateFolder(file.parent_path()).Ok());
    ASSERT_TRUE(Files::WriteText(file, text.str()).Ok());
    GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    EXPECT_EQ(GameManager::Instance->difficulty, Difficulty::Normal);
    EXPECT_EQ(HallRat(world).maxHealth, 12);

    // The same save, its difficulty record written by hand out of range.
    NewGameOn(world, Difficulty::Easy);
    game::SaveLoadSystem::SaveNew(world.world());
    std::string saved = *Files::ReadText(file);
    const std::string field = "\"difficulty\": 0";
    const auto at = saved.find(field);
    ASSERT_NE(at, std::string::npos);
    saved.replace(at, field.size(), "\"difficulty\": 7");
    ASSERT_TRUE(Files::WriteText(file, saved).Ok());
    Log::Clear();
    GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    EXPECT_EQ(GameManager::Instance->difficulty, Difficulty::Normal);
    bool named = false;
    for (const LogLine& line : Log::Lines())
        named |= line.level == LogLevel::Error && line.text.find("GameDifficulty+DifficultyData") != std::string::npos &&
                 line.text.find("7") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
