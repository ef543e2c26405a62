// Things in the gallery level of the dungeon: the click test, items picked up or left lying, rings and
// torches across a save, fountains, the containers, and the sliding pages.

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/condition/HealthSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/SlideUI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Note.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCells.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "game/spells/MagicSpellBook.h"
#include "game/world/Chest.h"
#include "game/world/Consumable.h"
#include "game/world/Crate.h"
#include "game/world/LootDrop.h"
#include "game/world/MagicItems.h"
#include "game/world/Pickup.h"
#include "game/world/Sign.h"
#include "game/world/TriggerTorch.h"
#include "tests/game/support/DungeonWorld.h"
#include "tests/game/support/RunnerLines.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace engine;

namespace {

// Gallery cells: column c of row r stands at x = −344 + 4c, z = −172 + 4 × (7 − r); the corridor
// of things to click is row 5, the alcoves of the containers and fountains row 6.
Vector3 Cell(int column, int row = 5) {
    // With a cell size of 4, Cell(18) is x = -344 + 72 = -272, z = -172 + 4 × 2 = -164, and
    // Cell(1, 6) is x = -340, z = -168. Row 6 thus lies one cell south of row 5, and columns grow
    // eastward, which is why the tests face 180 for the alcoves and 270 for a thing one column
    // lower.
    return {-344 + game::kCellSize * static_cast<float>(column), 0,
            -172 + game::kCellSize * static_cast<float>(7 - row)};
}

// The Dungeon of the gallery alone.
struct Gallery : testing_support::DungeonWorld {
    Gallery() : DungeonWorld({"gallery"}) {}
};

// Each case changes one condition from the first, which is the only one that must react. Every
// case builds its own Gallery, so a tag, a selection or a held input can't leak into the next.
TEST(WorldThings, TheClickTestWantsReachNoUiAndNoFreeze) {
    struct Case {
        const char* what;
        // The hero stands at 1.9 − distance along z from the cell centre, and the plaque at +1.9.
        // For 1.9 he is in the centre; for 4.4 he is 2.5 south of it, so the gap is 2.5 + 1.9 =
        // 4.4.
        float distance; // from the hero's cell centre to the sign's plaque, along its facing
        bool tagUI, selectUI, frozen;
        bool reacts;
    };
    const Case cases[] = {
        {"within reach", 1.9f, false, false, false, true},
        {"a bit more than reach", 4.4f, false, false, false, false},
        {"tagged UI", 1.9f, true, false, false, false},
        {"a UI element selected", 1.9f, false, true, false, false},
        {"input frozen", 1.9f, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gallery gallery;
        game::Sign* sign = gallery.Nearest<game::Sign>(Cell(18));
        ASSERT_NE(sign, nullptr);
        // The plaque hangs 1.9 north of the sign's cell; step back to make the distance.
        gallery.Stand(Cell(18) + Vector3{0, 0, 1.9f - c.distance}, 0);
        if (c.tagUI) sign->gameObject().SetTag("UI");
        if (c.selectUI) gallery->System<EventSystem>().SetSelectedObject(gallery->Find("Canvas/HUD"));
        // Called in every case, with false where the input must stay free, so that the flag of the
        // case alone decides.
        game::GameManager::Instance->HoldInput(*game::GameManager::Instance, c.frozen);
        gallery.ClickAt(sign->transform().Position() + Vector3{0, 0, 1.9f});
        // Message and sound must both agree with the case: a refused click that still plays the
        // sound, or shows the text, fails here.
        EXPECT_EQ(gallery.Message() == "The gallery: one of every thing.", c.reacts);
        EXPECT_EQ(gallery.TimesPlayed("Sign") > 0, c.reacts);
    }
}

// The same dagger is clicked twice, first with a full bag and then with one place free, so the
// refusal must leave it in a state that can still be picked up.
TEST(WorldThings, AFullBagLeavesTheItemLyingUntilThereIsRoom) {
    Gallery gallery;
    game::Pickup* dagger = gallery.Nearest<game::Pickup>(Cell(11));
    gallery.Stand(Cell(12), 270);
    // Fill the bag with leather armour, which does not stack.
    constexpr int kFiller = 62;
    game::InventoryManager& inventory = *game::InventoryManager::Instance;
    int filled = 0;
    // PickupItem returning false is what tells that the bag is full. The bound of 100 ends the
    // loop if that never happens, and the assertion after it then stops the test.
    while (filled < 100 && inventory.PickupItem(kFiller))
        ++filled;
    ASSERT_LT(filled, 100);
    gallery.ClickAt(dagger->transform().Position());
    EXPECT_EQ(gallery.Message(), "The inventory is full");
    EXPECT_FALSE(dagger->collected);
    // Were the collider switched off by the refused click, the second click below could not reach
    // the dagger.
    EXPECT_TRUE(dagger->GetComponent<Collider>()->Enabled());

    ASSERT_TRUE(inventory.CheckItem(kFiller, true)); // one place free again
    gallery.ClickAt(dagger->transform().Position());
    EXPECT_TRUE(dagger->collected);
    // The count spans both clicks, so only one of them may have made the sound.
    EXPECT_EQ(gallery.TimesPlayed("Sign"), 1);
    // The collected flag is set by the click itself; the move away and the collider get a tenth of
    // a second before they are checked. The dagger is moved to blackHole and not destroyed, so the
    // pointer to it stays usable.
    gallery.Seconds(0.1);
    EXPECT_EQ(dagger->transform().Position(), dagger->blackHole);
    EXPECT_FALSE(dagger->GetComponent<Collider>()->Enabled());
}

// The bonus must be given once, by the first click, and the save must carry the collected state
// along with what follows from it: no picture and no collider.
TEST(WorldThings, ACollectedRingStaysGoneAndUnclickableAfterALoad) {
    Gallery gallery;
    game::MagicItems* ring = gallery.Nearest<game::MagicItems>(Cell(15));
    gallery.Stand(Cell(16), 270);
    gallery.ClickAt(ring->transform().Position());
    EXPECT_EQ(game::HealthSystem::Instance->maxHitPoint, 22);
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);
    gallery.ClickAt(ring->transform().Position()); // its collider is off
    // Unchanged at 22: a second bonus would show here as a higher maximum.
    EXPECT_EQ(game::HealthSystem::Instance->maxHitPoint, 22);

    gallery.SaveAndLoad();
    // Looked up anew, since the pointer from before the load must not be relied on. The place
    // still finds it because a collected ring stays where it lay, only hidden.
    ring = gallery.Nearest<game::MagicItems>(Cell(15));
    EXPECT_TRUE(ring->collected);
    EXPECT_FALSE(ring->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(ring->GetComponentInChildren<SpriteRenderer>(true)->Enabled());
}

TEST(WorldThings, TheSpellBookIsTakenOnceAndASecondStaysLying) {
    Gallery gallery;
    game::MagicItems* book = gallery.Nearest<game::MagicItems>(Cell(16));
    gallery.Stand(Cell(17), 270);
    gallery.ClickAt(book->transform().Position());
    EXPECT_EQ(gallery.Message(), "You found an old Spellbook");
    EXPECT_TRUE(book->collected);
    EXPECT_TRUE(game::MagicSpellBook::Instance->SpellBook);
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);

    // Another book lying where the first lay: the hero has one already.
    GameObject* second = gallery->Instantiate("SpellBookLying", book->transform().Position(), Identity());
    // Lets the newly made book come into play before the click looks for it.
    gallery.Frames(2);
    gallery.ClickAt(second->transform().Position());
    EXPECT_EQ(gallery.Message(), "You allready have a spellbook");
    EXPECT_FALSE(second->GetComponent<game::MagicItems>()->collected);
    EXPECT_TRUE(second->GetComponent<Collider>()->Enabled());
    // Still the one ping of the first book; the refusal gives a message but no sound of success.
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);
}

// OnClick is called directly, so neither the hero's place nor the click test matters. The two
// halves depend on their order: the blue fountain starts from the health and mana the red one
// left.
TEST(WorldThings, FountainsHealOrRestoreAndStay) {
    Gallery gallery;
    game::HealthSystem& health = *game::HealthSystem::Instance;
    game::Consumable* red = gallery.Nearest<game::Consumable>(Cell(7, 6));
    // With Mana at 0 the red fountain still takes mana, as the blue one takes health below.
    // Starting from 0.5 shows the floor: the result is 0, not a negative number. Health goes from
    // 5 to 15.
    red->Mana = 0;
    health.manaPoint = 0.5f;
    health.hitPoint = 5;
    red->OnClick();
    EXPECT_EQ(gallery.Message(), "Ah.. Refreshing!");
    EXPECT_EQ(health.manaPoint, 0);
    EXPECT_EQ(health.hitPoint, 15);

    game::Consumable* blue = gallery.Nearest<game::Consumable>(Cell(9, 6));
    // From the red fountain's results, health goes from 15 to 14 and mana from 0 to 10.
    blue->Health = 0;
    blue->OnClick();
    EXPECT_EQ(gallery.Message(), "Ah.. Magical!");
    EXPECT_EQ(health.hitPoint, 14); // even a fountain of no harm costs a point
    EXPECT_EQ(health.manaPoint, 10);
    EXPECT_EQ(gallery.TimesPlayed("Gulp"), 2);
    // Both remain in the world after use, unlike a consumable that is used up.
    EXPECT_TRUE(red->IsAlive() && blue->IsAlive());
}

TEST(WorldThings, ATorchPutOutStaysOutAfterALoadWithoutASound) {
    Gallery gallery;
    game::TriggerTorch* torch = gallery.Nearest<game::TriggerTorch>(Cell(19));
    // The click must find the torch lit, or it would not be a putting out that is tested.
    ASSERT_TRUE(torch->torchActive);
    torch->OnClick();
    EXPECT_FALSE(torch->torchActive);
    EXPECT_EQ(gallery.TimesPlayed("TorchOut"), 1);

    gallery.SaveAndLoad();
    torch = gallery.Nearest<game::TriggerTorch>(Cell(19));
    EXPECT_FALSE(torch->torchActive);
    // The lit and the unlit torch are two objects, of which the load must leave the right one
    // active; the flag alone would not show a wrong picture.
    EXPECT_FALSE(torch->TorchLit->ActiveSelf());
    EXPECT_TRUE(torch->TorchUnlit->ActiveSelf());
    // The count was 1 before the save, so it starts afresh across SaveAndLoad, and 0 means that
    // restoring the state played nothing.
    EXPECT_EQ(gallery.TimesPlayed("TorchOut"), 0);
}

TEST(WorldThings, AChestOpensOnceYieldsItsLootAndStandsOpenSilentlyAfterALoad) {
    Gallery gallery;
    game::Chest* chest = gallery.Nearest<game::Chest>(Cell(1, 6));
    // No click is needed: standing in the corridor cell north of the chest and facing south to it
    // opens it.
    gallery.Stand(Cell(1), 180);
    EXPECT_TRUE(chest->Looted);
    EXPECT_EQ(gallery.TimesPlayed("ChestOpen"), 1);
    // The lid and its sound come at once, the loot and its ping later, within this second.
    gallery.Seconds(1);
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);
    EXPECT_NE(gallery->Find("Item15World(Clone)"), nullptr);

    // Leaving with keepOpen set is silent; coming back does nothing.
    gallery.Stand(Cell(2), 90);
    // Back in the very place that opened the chest the first time; the counts below must stay as
    // they were.
    gallery.Stand(Cell(1), 180);
    gallery.Seconds(1);
    EXPECT_EQ(gallery.TimesPlayed("ChestOpen"), 1);
    EXPECT_EQ(gallery.TimesPlayed("ChestClose"), 0);
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);

    gallery.SaveAndLoad();
    chest = gallery.Nearest<game::Chest>(Cell(1, 6));
    EXPECT_TRUE(chest->Looted);
    // The load uses a state of its own for a chest already open, not the one that plays the
    // opening with its sound.
    EXPECT_EQ(chest->animator->CurrentState(), "OpenFast");
    // Gives a late sound time to show itself before the count is read.
    gallery.Seconds(1);
    EXPECT_EQ(gallery.TimesPlayed("ChestOpen"), 0);
    EXPECT_NE(gallery->Find("Item15World(Clone)"), nullptr); // the loot lying there came back
}

TEST(WorldThings, ACrateWithAnEmptyFourthEntryPingsButYieldsNothing) {
    Gallery gallery;
    game::Crate* crate = gallery.Nearest<game::Crate>(Cell(3, 6));
    // Set before the hero steps up, because his arrival opens the crate. The first three entries
    // name items that could drop, so an empty fourth must be what stops them all.
    crate->Loot = {"Item10World", "Item11World", "Item12World", ""};
    gallery.Stand(Cell(3), 180);
    gallery.Seconds(1);
    EXPECT_EQ(gallery.TimesPlayed("Crate"), 1);
    // The ping comes even when nothing drops, so it can't be used as proof of loot.
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);
    for (const char* item : {"Item10World(Clone)", "Item11World(Clone)", "Item12World(Clone)"})
        EXPECT_EQ(gallery->Find(item), nullptr);
}

// A crate or barrel placed with a loot list that can yield nothing opens empty for good: every one
// in the shipped world gives what it was filled with.
TEST(WorldThings, EveryShippedCrateAndBarrelCanYieldItsLoot) {
    // Built without a list of levels, unlike Gallery, since the containers of the whole shipped
    // dungeon are wanted.
    testing_support::DungeonWorld world;
    // Crates and barrels each have a Loot of their own, so it is kept beside the component, which
    // serves for the path and position in a failure. Both pointers are borrowed from the world and
    // hold only while it lives.
    std::vector<std::pair<const Component*, const std::vector<std::string>*>> containers;
    for (const game::Crate* crate : world->FindObjectsOfType<game::Crate>()) containers.emplace_back(crate, &crate->Loot);
    for (const game::Barrel* barrel : world->FindObjectsOfType<game::Barrel>())
        containers.emplace_back(barrel, &barrel->Loot);
    // Without this the loop would pass on an empty list, having checked nothing.
    ASSERT_GT(containers.size(), 10u);
    for (const auto& [container, loot] : containers) {
        if (loot->empty()) continue; // a barrel left empty on purpose opens not at all
        EXPECT_TRUE(game::LootListCanDrop(*loot))
            << container->gameObject().Path() << " at " << container->transform().Position().x << ", "
            << container->transform().Position().z << ": " << fmt::format("{}", fmt::join(*loot, ", "));
    }
}

TEST(WorldThings, ACrateThatClosesBehindTheHeroDoesNotOpenAgain) {
    Gallery gallery;
    game::Crate* crate = gallery.Nearest<game::Crate>(Cell(3, 6));
    // With keepOpen off, walking away closes the crate, where the chest above stayed open without
    // a sound.
    crate->keepOpen = false;
    gallery.Stand(Cell(3), 180);
    gallery.Seconds(1);
    gallery.Stand(Cell(4), 90);
    EXPECT_EQ(gallery.TimesPlayed("Crate"), 2); // opening and closing
    EXPECT_EQ(crate->animator->CurrentState(), "Close");
    gallery.Stand(Cell(3), 180);
    gallery.Seconds(1);
    // Coming back adds neither a third crate sound nor a second ping, so the loot is given once.
    EXPECT_EQ(gallery.TimesPlayed("Crate"), 2);
    EXPECT_EQ(gallery.TimesPlayed("Ping"), 1);
}

TEST(WorldThings, TheNotePanelShowsNotesOneToEightUntilTheNextPress) {
    Gallery gallery;
    game::Note& note = *game::Note::Instance;
    note.Note3 = "Scroll";
    // Out of the range one to eight, so the request is ignored and the panel stays hidden.
    note.ChangeToNote(9);
    EXPECT_FALSE(note.NoteShown);
    EXPECT_EQ(note.transform().LocalPosition().y, note.Hidden.y);

    note.ChangeToNote(3);
    EXPECT_TRUE(note.NoteShown);
    EXPECT_EQ(note.transform().LocalPosition(), (Vector3{note.Visable.x, note.Visable.y, 0}));
    // The text held in Note3 is the name of the sprite shown.
    EXPECT_EQ(note.DefaultNote->sprite, "Scroll");
    // Any press hides the panel, wherever the pointer is, and it is gone within a frame: it jumps
    // and does not slide.
    gallery.Input().PressMouse(0);
    gallery.Frames(1);
    EXPECT_EQ(note.transform().LocalPosition(), (Vector3{note.Hidden.x, note.Hidden.y, 0}));
}

TEST(WorldThings, OnlyOnePageIsOpenAndTheRightButtonStopsTheControls) {
    Gallery gallery;
    game::SlideUI& pages = *game::SlideUI::Instance;
    pages.OpenInventory();
    gallery.Seconds(0.5);
    ASSERT_TRUE(pages.InventoryActive);
    EXPECT_TRUE(game::GameManager::Instance->freezePlayerInput());
    // Drops the sounds of opening the inventory, so the counts below begin with the change to the
    // map.
    gallery.Sounds().Clear();

    pages.OpenMap();
    gallery.Seconds(0.5);
    EXPECT_FALSE(pages.InventoryActive);
    EXPECT_TRUE(pages.MapActive);
    EXPECT_EQ(gallery.TimesPlayed("PageTurn"), 1);
    // The inventory froze the input and the map does not, so changing pages must also let go of
    // the freeze.
    EXPECT_FALSE(game::GameManager::Instance->freezePlayerInput());
    EXPECT_EQ(pages.UIInventory->transform().LocalPosition().y, pages.InventoryHidePosition.y);
    EXPECT_EQ(pages.UIMap->transform().LocalPosition().y, pages.MapShowPosition.y);

    // While the right button is down neither call may do anything. Were they obeyed, the book
    // would take the map's place.
    gallery.Input().PressMouse(1);
    gallery.Frames(1);
    pages.OpenSpellBook();
    pages.OpenMap();
    gallery.Seconds(0.5);
    EXPECT_TRUE(pages.MapActive);
    EXPECT_FALSE(pages.SpellBookActive);
    gallery.Input().ReleaseMouse(1);
    gallery.Frames(1);

    gallery.Input().PressKey("escape");
    gallery.Seconds(0.5);
    EXPECT_FALSE(pages.MapActive);
    // Counted since the sounds were cleared, so the change from inventory to map made no closing
    // sound, only the one PageTurn.
    EXPECT_EQ(gallery.TimesPlayed("PageClose"), 1);
}

// Things made while playing (here rings dropped from the bag, one on a cell and two on another)
// are named apart from each other, so a click by path reaches each, and a save keeps the names.
TEST(WorldThings, CopiesMadeWhilePlayingHaveNamesOfTheirOwnThatAClickReachesAndASaveKeeps) {
    Gallery gallery;
    bool failed = false;
    // Runs lines of the runner's script against this world. What they printed becomes the failure
    // text, so a line that fails can be found.
    const auto play = [&](const std::string& lines) {
        const std::string printed = testing_support::PlayLines(gallery.world(), lines, failed);
        EXPECT_FALSE(failed) << printed;
    };
    // Takes item 52 into the bag, opens the inventory, drags the item out of the given slot to the
    // drop area and closes the page again. Each drop empties the slot, so the next ring lands in
    // Bag Slot 6 again.
    const auto dropFrom = [&](int column, const char* slot) {
        game::GridCrawlerController::Instance->TeleportTo(Cell(column), 0); // a save finds him there
        gallery.Frames(2);
        play(fmt::format(
            "pickup 52\ntap i\nseconds 0.5\n"
            "drag \"Canvas/Inventory Page/Bag/{}/Item52(Clone)\" \"Canvas/Inventory Page/Drop Area\"\n"
            "tap i\nseconds 0.5\n",
            slot));
    };
    dropFrom(12, "Bag Slot 6");
    dropFrom(14, "Bag Slot 6");
    dropFrom(14, "Bag Slot 6");
    // The first copy keeps the plain name. The next finds it taken and adds its cell, column 14
    // and row 5; the third finds that taken too, and adds #2.
    const std::vector<std::string> names{"Item52World(Clone)", "Item52World(Clone) 14,5",
                                         "Item52World(Clone) 14,5 #2"};
    for (const std::string& name : names)
        EXPECT_NE(gallery->Find(name), nullptr) << name;

    gallery.SaveAndLoad();
    // An assertion, because the lambda below uses what Find returns without a test for null.
    for (const std::string& name : names)
        ASSERT_NE(gallery->Find(name), nullptr) << name << ": a save keeps the name";
    const auto collected = [&](const std::string& name) {
        return gallery->Find(name)->GetComponent<game::Pickup>()->collected;
    };
    // The hero was saved in column 14 and is still there, beside this ring. The other lies two
    // cells, or 8 units, away, hence the teleport before it is clicked.
    play("click \"Item52World(Clone) 14,5\"\nseconds 0.5\n");
    EXPECT_TRUE(collected("Item52World(Clone) 14,5"));
    EXPECT_FALSE(collected("Item52World(Clone)")) << "the click reached the ring of its own path";
    game::GridCrawlerController::Instance->TeleportTo(Cell(12), 0);
    gallery.Frames(2);
    play("click \"Item52World(Clone)\"\nseconds 0.5\n");
    EXPECT_TRUE(collected("Item52World(Clone)"));
}

// A control pressed (a HUD page button, a menu's button, a spell chosen on the book's page) stays
// selected, and a selected element makes a click the UI's. Closing the page or the menu lets go
// of it, so the next click in the dungeon is the dungeon's; while the page is open it is not.
TEST(WorldThings, TheFirstClickInTheDungeonAfterAPageOrMenuClosesReachesTheDungeon) {
    // Presses a control as a player would, with the pointer at the centre of its laid out
    // rectangle, so that it is left selected. The half second lets a page finish sliding.
    const auto press = [](Gallery& gallery, const char* path) {
        const GameObject* control = gallery->Find(path);
        ASSERT_NE(control, nullptr) << path;
        const std::optional<UiLayout> layout = RectTransform::LayoutOf(*control);
        ASSERT_TRUE(layout) << path;
        const Vector2 at = layout->ScreenRect().Center();
        gallery.Input().SetPointer(at.x, at.y);
        gallery.Input().PressMouse(0);
        gallery.Frames(1);
        gallery.Input().ReleaseMouse(0);
        gallery.Seconds(0.5);
    };
    // The key is released again, so that it is not still held when the sign is clicked.
    const auto escape = [](Gallery& gallery) {
        gallery.Input().PressKey("escape");
        gallery.Frames(1);
        gallery.Input().ReleaseKey("escape");
        gallery.Seconds(0.5);
    };
    // Selects an element directly in place of choosing a spell: either the first child of the
    // book's page or the HUD, which is not part of the page. Closing the book must let go of both.
    const auto chooseOnTheBook = [](Gallery& gallery, bool onThePage) {
        game::SlideUI& pages = *game::SlideUI::Instance;
        pages.OpenSpellBook();
        gallery.Seconds(0.5);
        ASSERT_TRUE(pages.SpellBookActive);
        GameObject* chosen = onThePage ? pages.UISpellBook->Child(0) : gallery->Find("Canvas/HUD");
        ASSERT_NE(chosen, nullptr);
        gallery->System<EventSystem>().SetSelectedObject(chosen);
    };
    struct Case {
        const char* what;
        std::function<void(Gallery&)> act;
        bool reacts;
    };
    // In all but the last case the page or menu is closed again before the sign is clicked. In the
    // last the map stays open with its control selected, so the click must not reach the sign.
    const Case cases[] = {
        {"the book closed by Escape after a spell was chosen on it",
         [&](Gallery& g) { chooseOnTheBook(g, true), escape(g); }, true},
        {"the book closed by Escape with the HUD selected",
         [&](Gallery& g) { chooseOnTheBook(g, false), escape(g); }, true},
        {"the map opened and closed by its control",
         [&](Gallery& g) { press(g, "Canvas/Page Controls/Map"), press(g, "Canvas/Page Controls/Map"); },
         true},
        {"the inventory opened and closed by its control",
         [&](Gallery& g) {
             press(g, "Canvas/Page Controls/Inventory"), press(g, "Canvas/Page Controls/Inventory");
         },
         true},
        {"the menu opened by its button and closed by Resume",
         [&](Gallery& g) {
             press(g, "Canvas/In-Game Menu/Menu Button"), press(g, "Canvas/In-Game Menu/Menu/Resume");
         },
         true},
        {"the menu opened and closed by its button",
         [&](Gallery& g) {
             press(g, "Canvas/In-Game Menu/Menu Button"), press(g, "Canvas/In-Game Menu/Menu Button");
         },
         true},
        {"the map opened by its control and still open",
         [&](Gallery& g) { press(g, "Canvas/Page Controls/Map"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gallery gallery;
        game::Sign* sign = gallery.Nearest<game::Sign>(Cell(18));
        ASSERT_NE(sign, nullptr);
        gallery.Stand(Cell(18), 0);
        c.act(gallery);
        // A fatal assertion in the lambdas above only leaves the lambda, so the failure has to be
        // asked for here, or the case would go on with a page that never opened.
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // Only the sounds of the click that follows may count.
        gallery.Sounds().Clear();
        gallery.ClickAt(sign->transform().Position() + Vector3{0, 0, 1.9f});
        EXPECT_EQ(gallery.TimesPlayed("Sign") > 0, c.reacts);
    }
}

} // namespace
