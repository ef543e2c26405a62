// Saving and continuing in the first Dungeon: the hero comes back where the save said (the
// destination of a step under way) and facing as it did, and the play time carries on.

#include "engine/core/Log.h"
#include "engine/data/SourceTree.h"
#include "engine/services/Files.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameManager.h"
#include "game/flow/Uptime.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryManager.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveableEntity.h"
#include "game/world/Web.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/support/GameWorld.h"
#include "tests/support/ReplacedText.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;
using game::GridCrawlerController;
using game::SaveLoadSystem;
using testing_support::GameWorld;

namespace {

class DungeonSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveLoadSystem::encrypt = false;
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Seconds(2.5); // the opening fade is over
    }
    GridCrawlerController& Hero() { return *GridCrawlerController::Instance; }
    void Press(const char* key, int frames) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(frames);
    }

    GameWorld world;
};

TEST_F(DungeonSaveTest, ContinuingPutsTheHeroWhereTheSaveSaidFacingAsSaved) {
    ASSERT_EQ(Hero().transform().Position(), Vector3(-332, 0, 52)); // the forest's start glade
    Hero().TeleportTo(Vector3(-4, 0, 52), 90.0f); // level 1's first corridor, facing along it
    Press("s", 30); // one cell east
    EXPECT_NEAR(Hero().transform().Position().x, 0, 1e-4);

    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    world.Frames(10); // half-way to the next cell
    ASSERT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateForward);
    SaveLoadSystem::SaveNew(world.world());
    const float playTime = world->FindObjectOfType<game::Uptime>()->Seconds;

    world.Frames(20);
    Press("s", 30); // walks on, then turns to face south
    Press("d", 20);
    ASSERT_NEAR(Hero().transform().Position().x, 8, 1e-4);
    ASSERT_NEAR(Hero().transform().EulerAngles().y, 180, 1e-3);

    game::GameManager::Instance->ContinueGame();
    world.Seconds(1.2); // the fade to black, then the Dungeon loads again and the save is applied
    GridCrawlerController& hero = Hero();
    EXPECT_EQ(hero.transform().Position(), Vector3(4, 0, 52));
    EXPECT_EQ(hero.newPos, Vector3(4, 0, 52));
    EXPECT_NEAR(hero.transform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(GridCrawlerController::moveState, GridCrawlerController::moveStateIdle);
    EXPECT_NEAR(world->FindObjectOfType<game::Uptime>()->Seconds, playTime, 1);
    EXPECT_EQ(game::HeroText::Instance->heroText->text, "Game Loaded..");
    for (const LogLine& line : Log::Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;

    Press("s", 30); // and it walks on from there
    EXPECT_NEAR(hero.transform().Position().x, 8, 1e-4);
}

// A web cut before a save stays cut after Continue: no strands, nothing barring the way; the
// webs left whole stay whole.
TEST_F(DungeonSaveTest, ACutWebStaysCutAfterContinue) {
    auto webs = [this] {
        std::vector<game::Web*> found = world->FindObjectsOfType<game::Web>();
        return found;
    };
    auto idOf = [](const game::Web& web) { return web.GetComponent<game::SaveableEntity>()->GetID(); };
    auto barring = [](const game::Web& web) {
        return web.GetComponent<engine::Collider>()->Enabled() &&
               web.GetComponentInChildren<engine::SpriteRenderer>(true)->Enabled();
    };
    ASSERT_GE(webs().size(), 2u);
    const std::string cutId = idOf(*webs().front());
    ASSERT_FALSE(cutId.empty()) << "a placed web has its fixed save id";
    game::CutWeb(webs().front()->gameObject());
    world.Frames(1);
    SaveLoadSystem::SaveNew(world.world());

    game::GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    const std::vector<game::Web*> loaded = webs();
    ASSERT_GE(loaded.size(), 2u);
    for (const game::Web* web : loaded) {
        SCOPED_TRACE(idOf(*web));
        const bool cut = idOf(*web) == cutId;
        EXPECT_EQ(web->cut, cut);
        EXPECT_EQ(barring(*web), !cut);
    }
}

// The forest's three lying item 10s were once all "Item10World", and a save of then says so; the
// level now names the later two after their cells, and a load keeps the level's names, so a click
// still reaches each.
TEST_F(DungeonSaveTest, ASaveNamingPlacedThingsTheOldWayLeavesTheLevelsNames) {
    const char* cellNamed[] = {"Item10World 7,31", "Item10World 15,27"};
    for (const char* name : cellNamed)
        ASSERT_NE(world->Find(std::string("Forest/") + name), nullptr) << name;
    SaveLoadSystem::SaveNew(world.world());
    engine::Result<std::string> saved = Files::ReadText("Saves/save.save");
    ASSERT_TRUE(saved) << saved.error;
    std::string older = *saved;
    for (const char* name : cellNamed) {
        const std::string written = fmt::format("\"{}\"", name);
        ASSERT_NE(older.find(written), std::string::npos) << name;
        older = testing_support::Replaced(older, written, "\"Item10World\"");
    }
    ASSERT_TRUE(Files::WriteText("Saves/save.save", older).Ok());

    game::GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    EXPECT_NE(world->Find("Forest/Item10World"), nullptr);
    for (const char* name : cellNamed)
        EXPECT_NE(world->Find(std::string("Forest/") + name), nullptr) << name;
}

// The saves of earlier builds of the game, kept as they were written (versions/, one file a save
// format: v0 before the "version" member, v1 the first with it): continuing from each puts the
// hero where it stood with what it carried, and nothing in it is skipped or refused.
class KeptSaveTest : public DungeonSaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeptSaveTest, ASaveOfAnEarlierBuildContinuesWhereItWasSaved) {
    std::ifstream file(SourceTree() / "tests/game/save/versions" / GetParam(), std::ios::binary);
    std::stringstream saved;
    saved << file.rdbuf();
    ASSERT_FALSE(saved.str().empty());
    ASSERT_TRUE(Files::CreateFolder("Saves").Ok());
    ASSERT_TRUE(Files::WriteText("Saves/save.save", saved.str()).Ok());
    Log::Clear();

    game::GameManager::Instance->ContinueGame();
    world.Seconds(1.2);
    EXPECT_EQ(Hero().transform().Position(), Vector3(16, 0, 28));
    EXPECT_NEAR(Hero().transform().EulerAngles().y, 180, 1e-3);
    ASSERT_TRUE(game::InventoryManager::Instance);
    EXPECT_TRUE(game::InventoryManager::Instance->CheckItem(7, false)); // picked up before the save
    EXPECT_EQ(game::HeroText::Instance->heroText->text, "Game Loaded..");
    // The first levels have been rebuilt since: the things the save names there are gone, each
    // said once as a warning, and nothing else is said but information.
    for (const LogLine& line : Log::Lines()) {
        if (line.level != LogLevel::Warning) {
            EXPECT_EQ(line.level, LogLevel::Info) << line.text;
            continue;
        }
        const bool goneFromALevel =
            line.text.starts_with("Something went wrong while trying to create the Object") &&
            (line.text.find("ID: \"level1-") != std::string::npos ||
             line.text.find("ID: \"level2-") != std::string::npos);
        EXPECT_TRUE(goneFromALevel) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKeptFormat, KeptSaveTest, ::testing::Values("dungeon_v0.save", "dungeon_v1.save"),
                         [](const auto& kept) { return std::string(kept.param).substr(0, 10); });

TEST_F(DungeonSaveTest, TheDungeonsEntitiesKeepTheirFixedIds) {
    SaveLoadSystem::SaveNew(world.world());
    game::StateDictionary state;
    SaveLoadSystem::SaveState(world.world(), state);
    EXPECT_NE(state.Find("hero"), nullptr);
    // Placed things take the level builder's fixed id; the play time rides in the HUD's record.
    int placed = 0;
    bool playTimeFound = false;
    std::function<void(const game::EntityRecord&)> visit = [&](const game::EntityRecord& record) {
        playTimeFound = playTimeFound || record.metadata->thisID == "playTime";
        for (const game::EntityRecordPtr& child : *record.childData)
            visit(*child);
    };
    for (const auto& [id, record] : state.Entries()) {
        ASSERT_TRUE(record && record->metadata) << id;
        EXPECT_EQ(record->metadata->thisID, id);
        placed += id.starts_with("level1-");
        visit(*record);
    }
    EXPECT_GT(placed, 0);
    EXPECT_TRUE(playTimeFound);
}

// Before the Dungeon's first frame its walkers have not taken their places (they stand at the
// origin until their Start): such a save would kill them all on the next Continue. It is refused,
// and one frame later every walker is saved where it stands.
TEST(DungeonFirstFrameSaveTest, ASaveBeforeTheFirstFrameIsRefused) {
    GameWorld world;
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    const auto file = SaveLoadSystem::fullSavePath(world.world());
    Log::Clear();
    EXPECT_FALSE(SaveLoadSystem::SaveNew(world.world()));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has not run its first frame")) << Log::Lines().size();
    EXPECT_EQ(game::HeroText::Instance->heroText->text, "The game could not be saved");

    world.Frames(1);
    ASSERT_TRUE(SaveLoadSystem::SaveNew(world.world()));
    EXPECT_TRUE(Files::Exists(file));
    game::StateDictionary state;
    SaveLoadSystem::SaveState(world.world(), state);
    int walkers = 0;
    std::function<void(const game::EntityRecord&)> visit = [&](const game::EntityRecord& record) {
        for (const auto& [key, component] : record.components)
            if (const auto* enemy = component.As<game::EnemyAI::EnemyData>()) {
                ++walkers;
                EXPECT_NE(enemy->position.ToVector3(), Vector3(0, 0, 0)) << record.metadata->thisID;
            }
        for (const game::EntityRecordPtr& child : *record.childData)
            visit(*child);
    };
    for (const auto& [id, record] : state.Entries())
        visit(*record);
    EXPECT_GT(walkers, 10);
}

} // namespace
