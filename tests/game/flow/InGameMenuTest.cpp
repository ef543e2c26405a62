// The dungeon's pause menu as the game ships it: the freeze through menu, options and back,
// Escape shared with the pages, the load question, and the HUD corners a previous run chose.

#include "game/flow/InGameMenu.h"
#include "engine/services/Files.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/SlideUI.h"
#include "game/flow/Uptime.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/GameWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using game::GameManager;
using game::InGameMenu;
using testing_support::GameWorld;

namespace {

// The menu and what opens over it: each holds the hero and the game clock alike.
const struct {
    const char* panel;
    void (*openFromMenu)(InGameMenu&); // what is opened over the menu, if anything
} kMenuPanels[] = {
    {"menu", [](InGameMenu&) {}},
    {"options", [](InGameMenu& opened) { opened.ShowOptions(); }},
    {"dialog", [](InGameMenu& opened) { opened.LoadGame(); }},
};

class InGameMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseDungeonOf({"forest"});
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(1);
        menu = InGameMenu::Instance.Get();
        ASSERT_NE(menu, nullptr);
    }
    bool Frozen() const { return GameManager::Instance->freezePlayerInput(); }
    float MenuY() const { return menu->Menu->transform().LocalPosition().y; }
    float OptionsY() const { return menu->Options->transform().LocalPosition().y; }
    void Tap(const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    std::string Selected() {
        const GameObject* selected = world->System<EventSystem>().SelectedObject();
        return selected ? selected->Name() : "none";
    }

    // The world owns the scene and so the menu; the pointer below is borrowed and goes stale once
    // a load replaces the scene.
    GameWorld world;
    InGameMenu* menu = nullptr;
};

TEST_F(InGameMenuTest, TheOptionsKeepTheHeroFrozenAndOnlyResumeFreesHim) {
    EXPECT_EQ(MenuY(), menu->MenuHidePosition.y);
    // Hiding is a matter of height alone: the hidden panel sits 2000 units above its shown place,
    // which is why the tests read y.
    EXPECT_EQ(menu->MenuShowPosition.y, menu->MenuHidePosition.y - 2000);

    menu->ShowMenu();
    EXPECT_TRUE(menu->MenuActive);
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(MenuY(), menu->MenuShowPosition.y);
    EXPECT_EQ(Selected(), "Resume");
    EXPECT_EQ(world.TimesPlayed("Sign"), 1);

    menu->ShowOptions();
    EXPECT_TRUE(menu->OptionsActive);
    EXPECT_FALSE(menu->MenuActive);
    EXPECT_EQ(MenuY(), menu->MenuHidePosition.y);
    EXPECT_EQ(OptionsY(), menu->OptionsShowPosition.y);
    EXPECT_TRUE(Frozen());

    // The same call works as a toggle: the first swaps the menu for the options, the second swaps
    // them back, and the freeze has to hold through both.
    menu->ShowOptions();
    EXPECT_FALSE(menu->OptionsActive);
    EXPECT_TRUE(menu->MenuActive);
    EXPECT_EQ(OptionsY(), menu->OptionsHidePosition.y);
    EXPECT_EQ(MenuY(), menu->MenuShowPosition.y);
    EXPECT_TRUE(Frozen());

    menu->ResumeGame();
    EXPECT_FALSE(menu->MenuActive);
    EXPECT_EQ(MenuY(), menu->MenuHidePosition.y);
    EXPECT_FALSE(Frozen());
}

TEST_F(InGameMenuTest, AnOpenPageRefusesTheMenuSilentlyAndEscapeClosesThePageFirst) {
    game::SlideUI& pages = *game::SlideUI::Instance;
    // Pointers to members let one body try all three pages, each opened after Escape has closed
    // the one before.
    for (void (game::SlideUI::*open)() :
         {&game::SlideUI::OpenInventory, &game::SlideUI::OpenMap, &game::SlideUI::OpenSpellBook}) {
        (pages.*open)();
        world.Seconds(0.5);
        // Forgetting the sounds so far makes the zero below count only what the refused ShowMenu
        // plays.
        world.Sounds().Clear();
        menu->ShowMenu();
        EXPECT_FALSE(menu->MenuActive);
        EXPECT_EQ(world.TimesPlayed("Sign"), 0);

        Tap("escape");
        world.Seconds(0.5);
        EXPECT_FALSE(pages.InventoryActive || pages.MapActive || pages.SpellBookActive);
        // The press that closes a page must not also open the menu, though Escape does just that
        // when no page is open.
        EXPECT_FALSE(menu->MenuActive);
        EXPECT_FALSE(Frozen());
    }

    // With no page open, Escape moves one level at a time: it opens the menu, goes from the
    // options back to the menu, and then closes the menu.
    Tap("escape");
    EXPECT_TRUE(menu->MenuActive);
    EXPECT_TRUE(Frozen());
    menu->ShowOptions();
    Tap("escape");
    EXPECT_FALSE(menu->OptionsActive);
    EXPECT_TRUE(menu->MenuActive);
    Tap("escape");
    EXPECT_FALSE(menu->MenuActive);
    EXPECT_FALSE(Frozen());
}

// With the menu, its options or its load question in front, the page keys open nothing (a page
// opened there would free the hero when it closed, with the menu still showing).
TEST_F(InGameMenuTest, ThePageKeysOpenNothingBehindTheMenu) {
    game::SlideUI& pages = *game::SlideUI::Instance;
    for (const auto& c : kMenuPanels) {
        SCOPED_TRACE(c.panel);
        menu->ShowMenu();
        c.openFromMenu(*menu);
        world.Sounds().Clear();
        for (const char* key : {"i", "m", "b"})
            Tap(key);
        EXPECT_FALSE(pages.InventoryActive || pages.MapActive || pages.SpellBookActive);
        EXPECT_EQ(world.TimesPlayed("PageTurn"), 0);
        EXPECT_TRUE(menu->IsOpen());
        EXPECT_TRUE(Frozen());
        for (int step = 0; step < 3 && menu->IsOpen(); ++step)
            menu->Back();
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_FALSE(Frozen());
    }
    Tap("i");
    EXPECT_TRUE(pages.InventoryActive);
}

// The menu pauses the game: with the menu, its options or its load question in front, game time
// stands still (no enemy bites, no trap fires) while play time counts on, and closing it lets
// the game run again.
TEST_F(InGameMenuTest, TheMenuPausesTheGameClockButNotThePlayTime) {
    const auto* uptime = world->FindObjectOfType<game::Uptime>();
    ASSERT_NE(uptime, nullptr);
    for (const auto& c : kMenuPanels) {
        SCOPED_TRACE(c.panel);
        menu->ShowMenu();
        c.openFromMenu(*menu);
        const double gameTime = world->Time().time;
        const float played = uptime->Seconds;
        world.Seconds(3);
        EXPECT_EQ(world->Time().time, gameTime);
        EXPECT_GE(uptime->Seconds - played, 2);
        for (int step = 0; step < 3 && menu->IsOpen(); ++step)
            menu->Back();
        ASSERT_FALSE(menu->IsOpen());
        world.Seconds(1);
        EXPECT_GT(world->Time().time, gameTime);
    }
}

// Main menu from the pause menu leaves behind a fade that runs on the game clock.
TEST_F(InGameMenuTest, TheMainMenuIsReachedFromThePausedGame) {
    menu->ShowMenu();
    menu->MainMenu();
    world.Seconds(3);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

TEST_F(InGameMenuTest, LoadAsksFirstNoClosesEverythingAndYesBringsTheSaveBack) {
    GameObject& hero = *world->FindWithTag("Hero");
    // A copy, not a reference: the hero is moved below and then replaced by the load, and the
    // position must outlast both.
    const Vector3 saved = hero.transform().Position();
    menu->ShowMenu();
    menu->SaveGame();
    EXPECT_FALSE(menu->MenuActive);
    EXPECT_FALSE(Frozen());
    world.Seconds(1.5);

    menu->ShowMenu();
    menu->LoadGame();
    EXPECT_TRUE(menu->DialogShown());
    EXPECT_EQ(Selected(), "Yes");
    // No does not lead back to the menu: dialog and menu close together and the hero is free
    // again.
    menu->LoadGameNo();
    EXPECT_FALSE(menu->DialogShown());
    EXPECT_FALSE(menu->MenuActive);
    EXPECT_FALSE(Frozen());

    // Eight units away from the save, a load that did nothing would miss the 0.01 tolerance below.
    hero.transform().SetPosition(saved + Vector3{8, 0, 0});
    menu->ShowMenu();
    menu->LoadGame();
    menu->LoadGameYes();
    EXPECT_FALSE(menu->DialogShown());
    EXPECT_FALSE(menu->MenuActive);
    world.Seconds(6);
    // The hero is looked up again because the earlier reference belongs to the scene that was
    // replaced.
    GameObject* reloaded = world->FindWithTag("Hero");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_LT(glm::distance(reloaded->transform().Position(), saved), 0.01f);
    // A different instance shows that the scene was really rebuilt. Only the addresses are
    // compared; the old pointer is not followed.
    EXPECT_NE(InGameMenu::Instance.Get(), menu);
}

// Load with nothing to load keeps the game in play: the hero stays where he is (the Dungeon is not
// reloaded into a new game) and the message line says why; an unreadable save is kept aside.
TEST_F(InGameMenuTest, LoadWithNothingReadableKeepsTheGameInPlay) {
    const struct {
        const char* save; // the save file's text, or null for none
        const char* message;
    } cases[] = {
        {nullptr, "There is no saved game"},
        {"{\"$type\": \"damaged", "The save file could not be read; it was kept as save.save.damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SetUp();
        const std::filesystem::path file = game::SaveLoadSystem::fullSavePath(world.world());
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + ".damaged");
        if (c.save) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << c.save;
        }
        GameObject& hero = *world->FindWithTag("Hero");
        const Vector3 walked = hero.transform().Position() + Vector3{8, 0, 0};
        hero.transform().SetPosition(walked);
        menu->ShowMenu();
        menu->LoadGame();
        menu->LoadGameYes();
        EXPECT_FALSE(menu->DialogShown());
        EXPECT_FALSE(menu->MenuActive);
        EXPECT_FALSE(Frozen());
        world.Seconds(0.75);
        EXPECT_EQ(game::HeroText::Instance->heroText->text, c.message);
        world.Seconds(5);
        EXPECT_EQ(InGameMenu::Instance.Get(), menu) << "the Dungeon was loaded again";
        EXPECT_LT(glm::distance(world->FindWithTag("Hero")->transform().Position(), walked), 0.01f);
        EXPECT_EQ(Files::Exists(file.string() + ".damaged"), c.save != nullptr);
    }
}

// The HUD corners come from the swap a previous run stored, with no player action; without a
// stored swap the rectangles keep the corners the scene gave them.
TEST(InGameMenuCorners, AStoredSwapReanchorsTheArrowPadAndTheHeroPanelAtStart) {
    // The ids let the template's overrides point its two rectangle fields at objects outside the
    // template. Neither rectangle sets anchors, so both start from the component's defaults.
    constexpr const char* kCorners = R"({"objects": [
        {"name": "Game Manager", "components": [{"type": "GameManager"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Arrows", "id": "arrows", "components": [{"type": "RectTransform"}]},
            {"name": "Hero Panel", "id": "heroPanel", "components": [{"type": "RectTransform"}]},
            {"template": "InGameMenu", "set": {
                "InGameMenu.ArrowsRect": {"ref": "arrows"},
                "InGameMenu.HeroRect": {"ref": "heroPanel"}}}]}]})";
    // A stored 1 moves the arrows to (1, 0) and the hero panel to (0, 0); a stored 0 leaves both
    // at (0.5, 0.5).
    const struct {
        int stored;
        Vector2 arrowsCorner, heroCorner;
    } cases[] = {{1, {1, 0}, {0, 0}}, {0, {0.5f, 0.5f}, {0.5f, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld world;
        // Written before the scene loads, since the menu applies the swap at start and nothing
        // here asks for it later.
        world->System<SettingsStore>().SetInt("Swap", c.stored);
        world.content().AddScene("Corners", kCorners);
        ASSERT_TRUE(world->LoadSceneNow("Corners"));
        world.Frames(1);
        const auto* arrows = world->Find("Canvas/Arrows")->GetComponent<RectTransform>();
        const auto* hero = world->Find("Canvas/Hero Panel")->GetComponent<RectTransform>();
        EXPECT_EQ(arrows->anchorMin, c.arrowsCorner);
        // Equal minimum and maximum anchors pin the rectangle to a single point instead of
        // stretching it between two.
        EXPECT_EQ(arrows->anchorMax, c.arrowsCorner);
        EXPECT_EQ(arrows->pivot, c.arrowsCorner);
        EXPECT_EQ(hero->anchorMin, c.heroCorner);
        EXPECT_EQ(hero->pivot, c.heroCorner);
        EXPECT_EQ(GameManager::Instance->swapUI, c.stored == 1);
    }
}

} // namespace
