// The main menu as the game ships it: the options shown from the settings store, the arrow and
// touch pair, New game and Continue acting once, and the menu played from the keyboard.

#include "game/flow/MainMenu.h"
#include "engine/services/Settings.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using game::MainMenu;
using testing_support::GameWorld;

namespace {

// The shipped main menu, opened with settings written beforehand as an earlier run left them.
class MenuWorld {
public:
    explicit MenuWorld(std::vector<std::pair<const char*, int>> stored = {}) {
        for (const auto& [key, value] : stored)
            world->System<SettingsStore>().SetInt(key, value);
        world.content().AddScene("Dungeon", R"({"objects": [{"name": "Dungeon Marker"}]})");
        EXPECT_TRUE(world->LoadSceneNow("MainMenu"));
        world.Frames(1);
        menu = world->FindObjectOfType<MainMenu>();
    }
    struct Shown {
        bool ambient, headBob, arrows, touch, swap;
        bool operator==(const Shown&) const = default;
    };
    Shown Toggles() const {
        return {menu->AmbientToggle->IsOn(), menu->HeadBobToggle->IsOn(), menu->ArrowsToggle->IsOn(),
                menu->TouchToggle->IsOn(), menu->SwapToggle->IsOn()};
    }
    std::string Selected() {
        const GameObject* selected = world->System<EventSystem>().SelectedObject();
        return selected ? selected->Name() : "none";
    }
    void Tap(const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    // The settings file as the next run reads it.
    Settings StoredOnDisk() const { return Settings(world.DataFolder()); }
    bool Ok() const { return menu != nullptr; }

    GameWorld world;
    MainMenu* menu = nullptr;
};

class MainMenuTest : public ::testing::Test {
protected:
    void Open(std::vector<std::pair<const char*, int>> stored = {}) {
        opened = std::make_unique<MenuWorld>(std::move(stored));
        ASSERT_NE(opened->menu, nullptr);
        menu = opened->menu;
    }
    GameWorld& World() { return opened->world; }
    std::string Selected() { return opened->Selected(); }
    void Tap(const char* key) { opened->Tap(key); }

    MenuWorld::Shown Toggles() const { return opened->Toggles(); }
    Settings StoredOnDisk() const { return opened->StoredOnDisk(); }

    std::unique_ptr<MenuWorld> opened;
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, AFirstStartShowsTheDefaultOptionsWithNewGameSelected) {
    Open();
    EXPECT_EQ(Toggles(), (MenuWorld::Shown{true, false, true, false, false}));
    EXPECT_EQ(Selected(), "New Game");
    EXPECT_EQ(World().Sounds().Played("MainTheme").size(), 1u);
}

TEST_F(MainMenuTest, OptionsStoredInAnEarlierRunAreShown) {
    Open({{"HeadBob", 1}, {"Touch", 1}, {"Arrows", 1}, {"Swap", 1}});
    EXPECT_EQ(Toggles(), (MenuWorld::Shown{true, true, false, true, true}));
    // The pair is settled from "Touch" alone, and both keys are stored to agree.
    EXPECT_EQ(StoredOnDisk().GetInt("Arrows", -1), 0);
    EXPECT_EQ(StoredOnDisk().GetInt("Touch", -1), 1);
}

TEST(MainMenu, TurningOneOfTheArrowAndTouchPairTurnsTheOtherAndStoresBothKeys) {
    struct Case {
        const char* what;
        bool touchFirst;   // start from touch controls
        bool arrowsToggle; // else the touch toggle is set
        bool setTo;
        bool arrows;
    };
    const Case cases[] = {
        {"arrows off", false, true, false, false},
        {"touch on", false, false, true, false},
        {"touch off", true, false, false, true},
        {"arrows on", true, true, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        MenuWorld opened({{"Touch", each.touchFirst ? 1 : 0}});
        ASSERT_TRUE(opened.Ok());
        const MainMenu& menu = *opened.menu;
        (each.arrowsToggle ? menu.ArrowsToggle : menu.TouchToggle)->SetIsOn(each.setTo);
        EXPECT_EQ(menu.ArrowsToggle->IsOn(), each.arrows);
        EXPECT_EQ(menu.TouchToggle->IsOn(), !each.arrows);
        EXPECT_EQ(GameManager::Instance->arrowsEnabled, each.arrows);
        EXPECT_EQ(GameManager::Instance->mobile, !each.arrows);
        EXPECT_EQ(opened.StoredOnDisk().GetInt("Arrows", -1), each.arrows ? 1 : 0);
        EXPECT_EQ(opened.StoredOnDisk().GetInt("Touch", -1), each.arrows ? 0 : 1);
    }
}

TEST_F(MainMenuTest, AmbientHeadBobAndSwapApplyAndStoreAtOnce) {
    Open();
    menu->AmbientToggle->SetIsOn(false);
    menu->HeadBobToggle->SetIsOn(true);
    menu->SwapToggle->SetIsOn(true);
    EXPECT_TRUE(GameManager::Instance->bobEnabled);
    EXPECT_TRUE(GameManager::Instance->swapUI);
    const Settings stored = StoredOnDisk();
    EXPECT_EQ(stored.GetFloat("Ambient", -1), 0);
    EXPECT_EQ(stored.GetInt("HeadBob", -1), 1);
    EXPECT_EQ(stored.GetInt("Swap", -1), 1);
}

TEST_F(MainMenuTest, NewGamePressedTwiceStartsOneFadeAndOneLoad) {
    Open();
    World().Seconds(2.5); // the menu's own fade-in is over
    Button* newGame = World()->Find("Canvas/Menu/New Game")->GetComponent<Button>();
    newGame->Press();
    World().Seconds(0.5);
    newGame->Press();
    EXPECT_TRUE(menu->NewGamePressed);
    World().Seconds(0.55);
    ASSERT_EQ(World()->ActiveSceneName(), "Dungeon");
    Ref<GameObject> marker = World()->Find("Dungeon Marker");
    World().Seconds(2); // a second scene change would have reloaded the Dungeon by now
    EXPECT_TRUE(marker);
    EXPECT_EQ(World()->ActiveSceneName(), "Dungeon");
}

TEST_F(MainMenuTest, ContinueActsOnceAndAsksForTheSavedGame) {
    Open();
    Button* resume = World()->Find("Canvas/Menu/Continue")->GetComponent<Button>();
    resume->Press();
    resume->Press();
    EXPECT_TRUE(menu->ContinuePressed);
    EXPECT_FALSE(menu->NewGamePressed); // the two buttons do not guard each other
    EXPECT_TRUE(GameManager::Instance->loadGame);
}

TEST_F(MainMenuTest, TheKeyboardOpensAndLeavesOptionsAndCredits) {
    Open();
    Tap("down");
    Tap("down");
    EXPECT_EQ(Selected(), "Options");
    Tap("return");
    EXPECT_EQ(Selected(), "Ambient");
    EXPECT_EQ(World()->Find("Canvas/Menu")->transform().LocalPosition().y, 2000);
    Tap("down");
    Tap("return"); // head bob on, from the keyboard
    EXPECT_TRUE(menu->HeadBobToggle->IsOn());
    Tap("escape");
    EXPECT_EQ(World()->Find("Canvas/OptionsPanel")->transform().LocalPosition().y, 1898);
    EXPECT_EQ(Selected(), "Options"); // back where the player was

    Tap("down");
    Tap("return");
    EXPECT_TRUE(World()->Find("Canvas/Credits")->ActiveSelf());
    EXPECT_EQ(Selected(), "Back");
    Tap("up"); // the menu's buttons under the credits are out of reach
    EXPECT_EQ(Selected(), "Back");
    Tap("escape");
    EXPECT_FALSE(World()->Find("Canvas/Credits")->ActiveSelf());
    EXPECT_EQ(Selected(), "Credits");
}

} // namespace
