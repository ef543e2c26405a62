// A value out of range in a save (one mutated number: a scale of 2e19, a hero inside a wall, a
// negative count) refuses its own entity's record with a warning naming it, and the rest of the
// save loads; nothing of the refused record reaches the game.

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/XPSystem.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryManager.h"
#include "game/level/LevelCells.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveableEntity.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;
using game::GridCrawlerController;
using game::SaveJson;
using game::SaveLoadSystem;

namespace {

// The first member anywhere in the tree whose key ends with `key`, depth first.
SaveJson* FindMember(SaveJson& tree, std::string_view key) {
    if (!tree.is_object() && !tree.is_array()) return nullptr;
    for (auto& [name, value] : tree.items()) {
        if (tree.is_object() && std::string_view(name).ends_with(key)) return &value;
        if (SaveJson* found = FindMember(value, key)) return found;
    }
    return nullptr;
}

struct Mutation {
    const char* what;
    const char* record;                        // the member changed, found by the end of its key
    std::function<void(SaveJson&)> change;      // what is done to it
    std::vector<std::string> warned;            // parts of the one warning the load gives
    std::function<void()> refused;              // what shows that nothing of the record was applied
};

class LoadedValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveLoadSystem::encrypt = false;
        world.UseDungeonOf({"forest", "level1"}); // the hero's start and a level's barrels and enemies
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Seconds(2.5); // the opening fade is over
        ASSERT_TRUE(game::InventoryManager::Instance->PickupItem(7));
        Hero().TeleportTo({-328, 0, 52}, 90.0f); // a step east of where the Dungeon puts the hero
        world.Frames(2);
        ASSERT_TRUE(SaveLoadSystem::SaveNew(world.world()));
        ASSERT_TRUE(SaveLoadSystem::WaitForSaves(world.world()));
        std::ifstream file(SaveLoadSystem::fullSavePath(world.world()), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        saved = SaveJson::parse(text.str());
    }
    GridCrawlerController& Hero() { return *GridCrawlerController::Instance; }
    // Writes the save with one change and continues from it.
    void ContinueFrom(const Mutation& mutation) {
        SaveJson changed = saved;
        SaveJson* record = FindMember(changed, mutation.record);
        ASSERT_NE(record, nullptr) << mutation.record;
        mutation.change(*record);
        ASSERT_TRUE(Files::WriteText(SaveLoadSystem::fullSavePath(world.world()), changed.dump(2)).Ok());
        Log::Clear();
        game::GameManager::Instance->ContinueGame();
        world.Seconds(1.2);
    }

    testing_support::GameWorld world;
    SaveJson saved;
};

TEST_F(LoadedValuesTest, AValueOutOfRangeRefusesItsOwnRecordAndTheRestLoads) {
    // Four cells west of the hero's first cell in the forest stands its hedge.
    ASSERT_FALSE(game::FindOpenCell(world.world(), {-348, 0, 52}).Ok());
    const Vector3 start(-332, 0, 52); // where the Dungeon puts the hero
    auto heroAtStart = [&] { EXPECT_EQ(Hero().transform().Position(), start); };
    const Mutation mutations[] = {
        {"a hero far outside the world",
         "GridCrawlerController",
         [](SaveJson& hero) { hero["position"]["x"] = 1e7; },
         {"\"hero\"", "\"position\"", "is outside the world"},
         heroAtStart},
        {"a hero inside a wall",
         "GridCrawlerController",
         [](SaveJson& hero) { hero["position"]["x"] = -348.0; },
         {"\"hero\"", "\"position\": cell", "is a wall"},
         heroAtStart},
        {"a hero between cells",
         "GridCrawlerController",
         [](SaveJson& hero) { hero["position"]["x"] = -326.0; },
         {"\"hero\"", "is not on a cell's centre"},
         heroAtStart},
        {"a hero to be made anew from his template, far outside the world",
         "hero",
         [](SaveJson& hero) {
             hero["ObjectMetadata"]["needsToBeReinstantiated"] = true;
             hero["0GridCrawlerController"]["position"]["x"] = 1e7;
         },
         {"\"hero\"", "\"position\"", "is outside the world"},
         heroAtStart},
        {"a hero's placement scaled past all measure",
         "hero",
         [](SaveJson& hero) { hero["ObjectMetadata"]["transformData"]["local"]["scale"]["x"] = 2e19; },
         {"\"hero\"", "\"ObjectMetadata\": \"scale\"", "is not a scale the game can show"},
         heroAtStart},
        {"a barrel's placement far off",
         "level1-8-21-Barrel",
         [](SaveJson& barrel) { barrel["ObjectMetadata"]["transformData"]["local"]["position"]["y"] = -3e38; },
         {"\"level1-8-21-Barrel\"", "\"ObjectMetadata\": \"position\"", "is outside the world"},
         [&] {
             const auto* barrel = game::SaveableEntity::FindID(world.world(), "level1-8-21-Barrel");
             ASSERT_NE(barrel, nullptr);
             EXPECT_GT(barrel->transform().Position().y, -10);
         }},
        {"negative hit points",
         "HealthSystem",
         [](SaveJson& health) { health["hitPoint"] = -5.0; },
         {"\"hitPoint\" is -5, outside 0 to 20"},
         [] { EXPECT_EQ(game::HealthSystem::Instance->hitPoint, 20); }},
        {"more hit points than the most",
         "HealthSystem",
         [](SaveJson& health) { health["hitPoint"] = 1e9; },
         {"\"hitPoint\" is 1000000000, outside 0 to 20"},
         [] { EXPECT_EQ(game::HealthSystem::Instance->hitPoint, 20); }},
        {"mana past its most",
         "HealthSystem",
         [](SaveJson& health) { health["maxManaPoint"] = 3e38; },
         {"\"maxManaPoint\""},
         [] { EXPECT_LT(game::HealthSystem::Instance->maxManaPoint, 1000); }},
        {"a negative count of kills",
         "HealthSystem",
         [](SaveJson& health) { health["killsTotal"] = -1; },
         {"\"killsTotal\" is -1"},
         [] { EXPECT_EQ(game::HealthSystem::Instance->killsTotal, 0); }},
        {"a negative stack of apples",
         "InventoryManager",
         [](SaveJson& inventory) { inventory["numApple"] = -3; },
         {"\"numApple\" is -3"},
         [] {
             for (int count : game::InventoryManager::Instance->counters)
                 EXPECT_GE(count, 0);
         }},
        {"level 0",
         "XPSystem",
         [](SaveJson& experience) { experience["Level"] = 0; },
         {"\"Level\" is 0"},
         [] { EXPECT_EQ(game::XPSystem::Instance->Level, 1); }},
        {"more experience than the maximum level's",
         "XPSystem",
         [](SaveJson& experience) { experience["TotalExp"] = 2147483647; },
         {"\"TotalExp\" is 2147483647, outside 0 to 1990000"},
         [] {
             EXPECT_EQ(game::XPSystem::Instance->TotalExp, 0);
             EXPECT_EQ(game::XPSystem::Instance->Level, 1);
         }},
        {"an enemy far outside the world",
         "EnemyAI",
         [](SaveJson& enemy) { enemy["position"]["z"] = 1e30; },
         {"EnemyAI\": \"position\"", "is outside the world"},
         [] {}},
        {"a play time past all measure",
         "Uptime",
         [](SaveJson& uptime) { uptime["seconds"] = 3.4e38; },
         {"\"seconds\" is 3.4e+38"},
         [] {}},
        {"an item slot below empty",
         "InventorySlot",
         [](SaveJson& slot) { slot["itemID"] = -7; },
         {"\"itemID\" is -7"},
         [] {}},
    };
    for (const Mutation& mutation : mutations) {
        SCOPED_TRACE(mutation.what);
        ContinueFrom(mutation);
        int warnings = 0;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Info) continue;
            ++warnings;
            EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
            EXPECT_NE(line.text.find("its saved record is refused"), std::string::npos) << line.text;
            for (const std::string& part : mutation.warned)
                EXPECT_NE(line.text.find(part), std::string::npos) << part << " in " << line.text;
        }
        EXPECT_EQ(warnings, 1);
        mutation.refused();
        // The rest of the save is applied: the hero's walk (unless it was his record) and his bag.
        if (std::string_view(mutation.record) != "GridCrawlerController" &&
            std::string_view(mutation.record) != "hero") {
            EXPECT_EQ(Hero().transform().Position(), Vector3(-328, 0, 52));
        }
        EXPECT_TRUE(game::InventoryManager::Instance->CheckItem(7, false));
    }
}

} // namespace
