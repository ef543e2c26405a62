// The runner's teleport leaves the game as walking in would: the level the hero lands in sets its
// look (fog, view distance, loop), points the auto-map at itself and greets him; the auto-map draws
// the cell he lands on. Landing in a doorway, he is met by its volume once, as walking in.

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/automap/Map.h"
#include "game/automap/MapTile.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/messages/HeroText.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/RunnerLines.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using testing_support::GameWorld;

namespace {

class TeleportArrivalTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseDungeonOf({"forest", "level1", "gallery"});
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Seconds(2.5); // the opening fade is over; the hero stands in the forest
        ASSERT_EQ(GameManager::Instance->Level, 0);
    }
    void Teleport(const Vector3& to) {
        bool failed = false;
        const std::string printed =
            testing_support::PlayLines(world.world(), fmt::format("teleport {} {} 90\n", to.x, to.z), failed);
        ASSERT_FALSE(failed) << printed;
    }
    bool TileAt(const Vector3& cell) {
        for (const game::MapTile* tile : world->FindObjectsOfType<game::MapTile>()) {
            const Vector3 at = tile->transform().Position();
            if (std::abs(at.x - cell.x) < 0.01f && std::abs(at.z - cell.z) < 0.01f &&
                std::abs(at.y - game::Map::kPatternHeight) < 0.01f)
                return true;
        }
        return false;
    }
    std::string Greeting() { return game::HeroText::Instance->heroText->text; }

    GameWorld world;
};

TEST_F(TeleportArrivalTest, TheLevelLandedInSetsItsLookAndMapAndGreetsAndTheCellIsDrawn) {
    struct Case {
        const char* where;
        Vector3 cell;
        int level;
        const char* title;
        bool fog;
        float farClip;
        Vector3 mapCamera;
        const char* loop; // the loop the level starts, "" where the level is the one he is in
    };
    const Case cases[] = {
        {"level 1's first corridor", {0, 0, 52}, 1, "Level 1", true, 18, {0, 20, 0}, "Spooky"},
        {"the gallery's clear air",
         {-328, 0, -152},
         game::LevelTrigger::kGalleryLevel,
         "Gallery",
         false,
         150,
         {-336, 20, -152},
         "Spooky"},
        {"elsewhere in the forest", {-328, 0, 52}, 0, "Forest", true, 72, {-280, 20, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TeleportArrivalTest::SetUp();
        world.Sounds().Clear();
        game::HeroText::Instance->heroText->text = "";
        ASSERT_FALSE(TileAt(c.cell));
        Teleport(c.cell);
        EXPECT_TRUE(TileAt(c.cell)) << "the landing cell is on the map at once";
        EXPECT_EQ(GameManager::Instance->Level, c.level);
        EXPECT_EQ(RenderSettings::Find(world.world())->fog, c.fog);
        EXPECT_EQ(Camera::Main(world.world())->farClip, c.farClip);
        EXPECT_EQ(game::Map::Instance->Title->text, c.title);
        EXPECT_EQ(game::Map::Instance->mapCamera->transform().Position(), c.mapCamera);
        const bool newLevel = *c.loop != '\0';
        EXPECT_EQ(Greeting(), newLevel ? c.title : "");
        if (newLevel) {
            EXPECT_EQ(world.TimesPlayed(c.loop), 1);
        }
        world.Seconds(1);
        EXPECT_EQ(GameManager::Instance->Level, c.level) << "nothing sets another level after the landing";
    }
}

TEST_F(TeleportArrivalTest, LandingInADoorwayEntersTheLevelOnceAsWalkingInDoes) {
    const game::LevelTrigger* level1 = nullptr;
    for (const game::LevelTrigger* trigger : world->FindObjectsOfType<game::LevelTrigger>())
        if (trigger->Level == 1) level1 = trigger;
    ASSERT_NE(level1, nullptr);
    const Vector3 doorway =
        level1->transform().TransformPoint(level1->gameObject().GetComponent<BoxCollider>()->center);
    world.Sounds().Clear();
    Teleport(doorway);
    world.Seconds(0.5);
    EXPECT_EQ(GameManager::Instance->Level, 1);
    EXPECT_EQ(Greeting(), "Level 1");
    EXPECT_EQ(world.TimesPlayed("Spooky"), 1);
}

} // namespace
