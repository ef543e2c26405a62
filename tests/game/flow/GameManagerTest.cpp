// The game manager: options read from the settings store at every scene load, and the scene
// changes behind a fade to black.

#include "game/flow/GameManager.h"
#include "engine/services/SettingsStore.h"
#include "game/flow/EasyFader.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::EasyFader;
using game::GameManager;
using testing_support::GameWorld;

namespace {

// Loaded under several scene names, so a second load brings in another manager beside the
// surviving one.
const char* kManagerScene = R"({"objects": [
    {"name": "Game Manager", "components": [{"type": "GameManager"}]},
    {"generate": "AudioManager", "file": "audio/sounds.json"}]})";

// One row: the integers stored before the load, then the options expected from them. A key left
// out of ints is never written, so the row also checks that option's default.
struct SettingsCase {
    const char* what;
    std::vector<std::pair<const char*, int>> ints;
    bool bob, mobile, arrows, swap;
};

TEST(GameManager, OptionsComeFromTheSettingsStoreAtEverySceneLoad) {
    // Touch decides the pair: with Touch and Arrows both stored as 1, mobile comes out true and
    // arrowsEnabled false. With neither stored, arrows are on.
    const SettingsCase cases[] = {
        {"first run", {}, false, false, true, false},
        {"touch and arrows both written", {{"Touch", 1}, {"Arrows", 1}}, false, true, false, false},
        {"head bob and swapped HUD", {{"HeadBob", 1}, {"Swap", 1}}, true, false, true, true},
    };
    for (const SettingsCase& each : cases) {
        SCOPED_TRACE(each.what);
        GameWorld world;
        // Stored before the load, because the manager picks its options up while the scene loads.
        for (const auto& [key, value] : each.ints)
            world->System<SettingsStore>().SetInt(key, value);
        ASSERT_TRUE(world.Load("Dungeon", kManagerScene));
        const GameManager& manager = *GameManager::Instance;
        EXPECT_EQ(manager.bobEnabled, each.bob);
        EXPECT_EQ(manager.mobile, each.mobile);
        EXPECT_EQ(manager.arrowsEnabled, each.arrows);
        EXPECT_EQ(manager.swapUI, each.swap);
        EXPECT_EQ(manager.Ambient, 1);
    }
}

TEST(GameManager, ASecondManagerIsDiscardedAndTheFirstSurvivesSceneChanges) {
    GameWorld world;
    ASSERT_TRUE(world.Load("First", kManagerScene));
    Ref<GameManager> first = GameManager::Instance;
    // Marks the first manager, so the check after the second load shows its state was kept too.
    first->godMode = true;
    ASSERT_TRUE(world.Load("Second", kManagerScene));
    EXPECT_EQ(GameManager::Instance.Get(), first.Get());
    EXPECT_TRUE(GameManager::Instance->godMode);
    // Instance alone would not reveal a duplicate left in the scene; the count does.
    EXPECT_EQ(world->FindObjectsOfType<GameManager>().size(), 1u);
}

TEST(GameManager, NewGameFadesToBlackLoadsTheDungeonAfterTheWaitAndFadesItIn) {
    GameWorld world;
    ASSERT_TRUE(world.Load("MainMenu", kManagerScene));
    // This scene has no manager of its own, so the fade-in after the load depends on what survives
    // from the main menu.
    world.content().AddScene("Dungeon", R"({"objects": [{"name": "Dungeon Marker"}]})");
    world.Seconds(2.5); // the first scene's own fade-in is over
    // Without a hold taken first, the check that NewGame lets the input go would prove nothing.
    GameManager::Instance->HoldInput(*GameManager::Instance, true);

    GameManager::Instance->NewGame();
    EXPECT_FALSE(GameManager::Instance->freezePlayerInput());
    // The fade to black and the wait run side by side: the load comes once both have had a second.
    world.Seconds(0.95);
    EXPECT_NEAR(EasyFader::instance->alpha, 0.95f, 0.02f);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    // Completes the full second, 0.95 + 0.05, at which the load is due.
    world.Seconds(0.05);
    EXPECT_EQ(world->ActiveSceneName(), "Dungeon");
    EXPECT_NE(world->Find("Dungeon Marker"), nullptr);
    world.Seconds(1);
    EXPECT_NEAR(EasyFader::instance->alpha, 0.5f, 0.03f); // fading into view over 2 s
    // 2.05 s after the load the 2 s fade has ended, so alpha must be exactly 0.
    world.Seconds(1.05);
    EXPECT_EQ(EasyFader::instance->alpha, 0);
}

TEST(GameManager, ReturningToTheMainMenuStartsItsThemeASecondAfterTheLoad) {
    GameWorld world;
    ASSERT_TRUE(world.Load("Dungeon", kManagerScene));
    world.content().AddScene("MainMenu", kManagerScene);
    GameManager::Instance->MainMenu();
    world.Seconds(2.1);
    ASSERT_EQ(world->ActiveSceneName(), "MainMenu");
    const auto themes = world.Sounds().Played("MainTheme");
    ASSERT_EQ(themes.size(), 1u);
    // The delay is the one requested when the theme was started, so the test need not wait for it
    // to be heard.
    EXPECT_DOUBLE_EQ(themes[0]->delay, 1);
    EXPECT_TRUE(themes[0]->loop);
}

} // namespace
