// Continuing a game in the Dungeon: a save keeps no level, fog or ambient loop, so the level
// trigger of the level the hero was saved in sets them again, quietly, as if he had just come in.

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/automap/Map.h"
#include "game/flow/GameManager.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/LevelTrigger.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using game::GridCrawlerController;
using game::SaveLoadSystem;
using testing_support::GameWorld;

namespace {

struct SavedIn {
    const char* where;
    Vector3 cell;
    int level;
    const char* title;
    bool fog;
    float farClip;
    Vector3 mapCamera;
    const char* loop;
};

class LevelAfterLoadTest : public ::testing::TestWithParam<SavedIn> {
protected:
    void SetUp() override {
        SaveLoadSystem::encrypt = false;
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Seconds(2.5); // the opening fade is over
    }
    // The looping voice still playing, if any.
    std::string AmbientPlaying() {
        std::string clip;
        for (const PlayedVoice& voice : world.Sounds().Log())
            if (voice.loop && !voice.endedAt) clip = voice.clip;
        return clip;
    }

    GameWorld world;
};

TEST_P(LevelAfterLoadTest, TheLevelItsFogViewDistanceLoopAndMapComeBackWithTheHero) {
    const SavedIn& saved = GetParam();
    GridCrawlerController::Instance->TeleportTo(saved.cell, 90);
    world.Frames(2);
    SaveLoadSystem::SaveNew(world.world());
    // The level left before continuing is another, as after playing on elsewhere.
    GameManager::Instance->Level = 7;

    GameManager::Instance->ContinueGame();
    world.Seconds(1.2); // the fade to black, then the Dungeon loads again and the save is applied
    ASSERT_EQ(GridCrawlerController::Instance->transform().Position(), saved.cell);
    EXPECT_EQ(GameManager::Instance->Level, saved.level);
    const RenderSettings* settings = RenderSettings::Find(world.world());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->fog, saved.fog);
    ASSERT_NE(Camera::Main(world.world()), nullptr);
    EXPECT_EQ(Camera::Main(world.world())->farClip, saved.farClip);
    EXPECT_EQ(AmbientPlaying(), saved.loop);
    ASSERT_TRUE(game::Map::Instance);
    EXPECT_EQ(game::Map::Instance->Title->text, saved.title);
    EXPECT_EQ(game::Map::Instance->mapCamera->transform().Position(), saved.mapCamera);
    EXPECT_EQ(game::HeroText::Instance->heroText->text, "Game Loaded..") << "no greeting over it";
}

std::string PlaceName(const ::testing::TestParamInfo<SavedIn>& row) {
    std::string name;
    for (const char c : std::string(row.param.where))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Dungeon, LevelAfterLoadTest,
    ::testing::Values(
        SavedIn{"the forest's start glade", {-336, 0, 52}, 0, "Forest", true, 72, {-280, 20, 0}, "Forest"},
        SavedIn{"level 1's first corridor", {0, 0, 52}, 1, "Level 1", true, 18, {0, 20, 0}, "Spooky"},
        SavedIn{"level 2's landing corridor", {98, 0, 64}, 2, "Level 2", true, 20, {150, 20, 0}, "Spooky"},
        SavedIn{"the gallery's clear air", {-328, 0, -152}, game::LevelTrigger::kGalleryLevel, "Gallery", false, 150,
                {-336, 20, -152}, "Spooky"}),
    PlaceName);

} // namespace
