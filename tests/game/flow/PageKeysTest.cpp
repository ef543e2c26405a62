// The page keys in the shipped Dungeon: the spell book's key does nothing until the book is
// found (as its control stays hidden till then), and a note read from the bag closes with
// Escape, the page keys and the bag itself.

#include "game/flow/GameManager.h"
#include "game/flow/SlideUI.h"
#include "game/inventory/Note.h"
#include "game/spells/MagicSpellBook.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using testing_support::GameWorld;

namespace {

class PageKeysTest : public ::testing::Test {
public:
    void SetUp() override {
        world.UseDungeonOf({"forest"});
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(2);
    }
    void Tap(const char* key) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    game::SlideUI& Pages() { return *game::SlideUI::Instance; }

    GameWorld world;
};

TEST_F(PageKeysTest, TheSpellBookKeyDoesNothingUntilTheBookIsFound) {
    world.Sounds().Clear();
    Tap("b");
    EXPECT_FALSE(Pages().SpellBookActive);
    EXPECT_FALSE(game::GameManager::PlayerInputFrozen());
    EXPECT_EQ(world.TimesPlayed("PageTurn"), 0);

    game::MagicSpellBook::Instance->SpellBook = true;
    game::MagicSpellBook::Instance->SpellBookEnable(); // found: its control shows
    Tap("b");
    EXPECT_TRUE(Pages().SpellBookActive);
    EXPECT_EQ(world.TimesPlayed("PageTurn"), 1);
}

TEST_F(PageKeysTest, ANoteReadFromTheBagClosesWithEscapeThePageKeysAndTheBag) {
    const struct {
        const char* closer;
        void (*close)(PageKeysTest&);
    } cases[] = {
        {"escape", [](PageKeysTest& test) { test.Tap("escape"); }},
        {"the inventory key", [](PageKeysTest& test) { test.Tap("i"); }},
        {"the map key", [](PageKeysTest& test) { test.Tap("m"); }},
        {"the spell book key", [](PageKeysTest& test) { test.Tap("b"); }},
        {"the bag's control", [](PageKeysTest& test) {
             test.Pages().OpenInventory();
             test.world.Frames(1);
         }},
    };
    game::Note& note = *game::Note::Instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closer);
        Pages().OpenInventory();
        world.Seconds(0.5);
        note.ChangeToNote(2);
        world.Frames(1);
        ASSERT_TRUE(note.NoteShown);

        c.close(*this);
        EXPECT_FALSE(note.NoteShown);
        EXPECT_EQ(note.transform().LocalPosition().y, note.Hidden.y);
        if (Pages().MapActive) Pages().OpenMap();
        if (Pages().InventoryActive) Pages().OpenInventory();
        world.Seconds(0.5);
    }
}

} // namespace
