// The inventory model: picking up into stacks and free bag slots, looking for carried and worn
// items, using items by clicking them, dropping a whole stack, saving and loading what the slots
// hold, and refusing item IDs and slots that do not exist.

#include "engine/core/Log.h"
#include "game/hero/GridCrawlerController.h"
#include "game/hero/PyramidTeleport.h"
#include "game/inventory/ItemTable.h"
#include "game/inventory/Note.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecord.h"
#include "game/world/Pickup.h"
#include "tests/game/inventory/InventoryWorld.h"

#include <functional>

using namespace testing_support;

namespace {

// These tests drive the inventory as a player would, by picking up, clicking, dragging and
// pointing, and then compare the slots, counters, health, log line and sounds with what each
// action should leave. Items are picked up into the bag, whose first slot is kBag, while the slots
// before it are worn equipment. Several tests load the scene again, to start afresh or to put a
// save back, and after that objects have to be looked up anew. A frame usually runs between an
// action and the checks, so that its effects have settled.
constexpr int kApple = 10;
constexpr int kMushroom = 7; // the gourd: stacks, and hurts when eaten
constexpr int kGoldKey = 1;
constexpr int kLongSword = 36;
constexpr int kWardingRing = 52;

class InventoryModel : public InventoryWorld {
protected:
    // The slot has to hold an icon, because the result of ItemIn is used without a check.
    std::string Amount(int slot) { return ItemIn(slot)->Amount->text; }
    int CountOf(int itemID) { return *Inventory()->Counter(itemID); }
    std::string Message() { return game::HeroText::Instance->heroText->text; }
    // Copies of the item's world template, each named apart ("Item10World(Clone) 7,31").
    int WorldItems(int itemID) {
        const std::string copy = game::ItemWorldTemplateName(itemID) + "(Clone)";
        int count = 0;
        // Looks only at root objects, so a copy parented to something else is not counted. The
        // space in the prefix lets through the names with a position added, but no other longer
        // name.
        for (const auto& root : world->Roots())
            count += root->Name() == copy || root->Name().starts_with(copy + " ");
        return count;
    }
};

TEST_F(InventoryModel, ASecondStackableNeedsNoFreeSlotAndAFullBagRefusesAnythingElse) {
    ASSERT_TRUE(Inventory()->PickupItem(kMushroom));
    // The slot list holds equipment and bag together, so the equipment slots before kBag are taken
    // off to get the size of the bag.
    const int bagSlots = static_cast<int>(Inventory()->inventorySlots.size()) - kBag;
    // Starts at 1 because the mushroom already fills the first bag slot. Each key takes a slot of
    // its own, so the bag is exactly full afterwards.
    for (int i = 1; i < bagSlots; ++i)
        ASSERT_TRUE(Inventory()->PickupItem(kGoldKey)) << i;

    EXPECT_TRUE(Inventory()->PickupItem(kMushroom));
    EXPECT_EQ(Amount(kBag), "2");
    EXPECT_EQ(CountOf(kMushroom), 2);

    EXPECT_FALSE(Inventory()->PickupItem(kLongSword));
    EXPECT_FALSE(Inventory()->PickupItem(kApple)) << "a stackable without a stack needs a slot too";
    world.Frames(1);
    EXPECT_EQ(Message(), "The inventory is full");
    // A refused pickup must leave the counter alone, otherwise the next apple picked up would show
    // a stack that is too large.
    EXPECT_EQ(CountOf(kApple), 0);
    EXPECT_EQ(ItemIn(kBag + 1)->itemID, kGoldKey);
}

TEST_F(InventoryModel, CheckItemLooksOnlyInTheBagAndCheckItemUsedOnlyAtTheEquipment) {
    Put(kBag, kLongSword, 11, 0, 0, kWeapon);
    Put(kBag + 3, kGoldKey, 0, 0, 0);

    EXPECT_FALSE(Inventory()->CheckItem(kLongSword, false));
    EXPECT_TRUE(Inventory()->CheckItemUsed(kLongSword, false));
    EXPECT_TRUE(Inventory()->CheckItem(kGoldKey, false));
    EXPECT_FALSE(Inventory()->CheckItemUsed(kGoldKey, false));

    // With true as its second argument, CheckItem also takes the item it finds, while false only
    // looks. That is why the same question is answered with false further down.
    EXPECT_TRUE(Inventory()->CheckItem(kGoldKey, true));
    world.Frames(1);
    EXPECT_FALSE(SlotAt(kBag + 3).isFull);
    // The slot's flag and its icon are separate things, and both have to go: a flag left set would
    // block the slot, and an icon left behind would show an item nobody has.
    EXPECT_EQ(SlotAt(kBag + 3).gameObject().GetComponentInChildren<game::InventoryItem>(), nullptr);
    EXPECT_FALSE(Inventory()->CheckItem(kGoldKey, false));
    EXPECT_TRUE(Inventory()->CheckItemUsed(kLongSword, false)) << "the sword is left alone";
}

TEST_F(InventoryModel, ADroppedOnlyStackLeavesItsItemsInFrontOfTheHeroAndItsCounterAtZero) {
    for (int i = 0; i < 4; ++i)
        Inventory()->PickupItem(kApple);
    ASSERT_EQ(Amount(kBag), "4");
    Drag(*ItemIn(kBag),
         *Inventory()->gameObject().FindChild("Drop Area")->GetComponent<game::InventoryDrop>());
    world.Frames(1);

    EXPECT_EQ(WorldItems(kApple), 4);
    EXPECT_EQ(CountOf(kApple), 0);
    EXPECT_FALSE(SlotAt(kBag).isFull);
    EXPECT_EQ(LogLine(), "Apple dropped");

    // Picking up one apple after dropping four has to show "1". A counter that had survived the
    // drop would show "5".
    ASSERT_TRUE(Inventory()->PickupItem(kApple));
    EXPECT_EQ(Amount(kBag), "1");
}

// A sword is no container's loot, so only the item table says a load may re-create it.
TEST_F(InventoryModel, ADroppedSwordLiesWhereItWasDroppedAfterALoadAndCanBePickedUp) {
    ASSERT_TRUE(Inventory()->PickupItem(kLongSword));
    Drag(*ItemIn(kBag),
         *Inventory()->gameObject().FindChild("Drop Area")->GetComponent<game::InventoryDrop>());
    world.Frames(1);
    const std::string swordName = game::ItemWorldTemplateName(kLongSword) + "(Clone)";
    engine::GameObject* dropped = world->Find(swordName);
    ASSERT_NE(dropped, nullptr);
    // Copied by value, because the scene is loaded again below and the dropped object is then
    // looked up afresh by name.
    const engine::Vector3 droppedAt = dropped->transform().Position();
    game::SaveLoadSystem::SaveNew(world.world());

    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    game::SaveLoadSystem::Load(world.world());
    world.Frames(1);

    // Exactly one sword: the load has to bring it back, and must not add a second copy beside it.
    EXPECT_EQ(WorldItems(kLongSword), 1);
    engine::GameObject* loaded = world->Find(swordName);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->transform().Position(), droppedAt);
    // The bag has to be empty here, so that the sword found in its first slot later can only have
    // come from the click on the world item.
    ASSERT_FALSE(SlotAt(kBag).isFull);
    loaded->GetComponent<game::Pickup>()->OnClick();
    world.Frames(1);
    ASSERT_NE(ItemIn(kBag), nullptr);
    EXPECT_EQ(ItemIn(kBag)->itemID, kLongSword);
}

// One row per use of an item: what is picked up, the hero's condition before the click, and
// everything expected after it. `log` and `sounds` are compared in full, so an empty value means
// that nothing may be written or played.
struct UseCase {
    const char* what;
    int itemID;
    int amount; // picked up this many times
    std::function<void(game::HealthSystem&)> condition;
    const char* log;
    std::vector<std::string> sounds;
    // For an item that does not stack, 1 only means that the icon is still there, as it has no
    // amount label to compare.
    int amountLeft; // 0: the icon is gone
    float hitPoints, mana;
};

const auto kHurt = [](game::HealthSystem& health) { health.hitPoint = 10; };
// Does nothing on purpose. The test calls `condition` in every row, and calling an empty
// std::function would throw.
const auto kWell = [](game::HealthSystem&) {};
const auto kDrained = [](game::HealthSystem& health) { health.manaPoint = 2; };

// The hero starts with 20 hit points and 20 mana, and the expected values follow from that. Food
// adds 3, so 10 becomes 13. A healing potion stops at the maximum, so 10 becomes 20. The gourd
// takes 6, so 20 becomes 14.
const UseCase kUseCases[]{
    {"food at full health is saved for later",
     kApple,
     2,
     kWell,
     "You are stuffed! Save it for later..",
     {},
     2,
     20,
     20},
    {"food heals and one of the stack is eaten", kApple, 3, kHurt, "", {"Crunch"}, 2, 13, 20},
    {"the last of a stack vanishes", kApple, 1, kHurt, "", {"Crunch"}, 0, 13, 20},
    {"a healing potion at full health is not needed",
     15,
     1,
     kWell,
     "You don't need this! Save it for later..",
     {},
     1,
     20,
     20},
    {"a healing potion heals, capped at the maximum", 15, 1, kHurt, "", {"Gulp"}, 0, 20, 20},
    {"a mana potion at full mana is not needed",
     17,
     1,
     kWell,
     "You don't need this! Save it for later..",
     {},
     1,
     20,
     20},
    {"a mana potion restores mana", 17, 1, kDrained, "", {"Gulp"}, 0, 20, 20},
    {"the elixir with both at their maximum is not needed",
     19,
     1,
     kWell,
     "You don't need this! Save it for later..",
     {},
     1,
     20,
     20},
    {"the elixir heals and restores mana",
     19,
     2,
     [](game::HealthSystem& health) {
         // Both values start low, so the row fails if the elixir restores only one of them.
         health.hitPoint = 1;
         health.manaPoint = 1;
     },
     "",
     {"Gulp"},
     1,
     20,
     20},
    {"the gourd hurts", kMushroom, 1, kWell, "", {"HeroHurt", "Crunch"}, 0, 14, 20},
    {"a key explains itself", kGoldKey, 1, kWell, "This key is used when needed to!", {}, 1, 20, 20},
    {"the rope explains itself", 60, 1, kWell, "This rope is used when needed to!", {}, 1, 20, 20},
    {"a gem explains itself", 148, 1, kWell, "This gem is used when needed to!", {}, 1, 20, 20},
    {"a scroll without the spell book stays",
     22,
     1,
     kWell,
     "You need a spellbook to learn this spell",
     {"SpellFail"},
     1,
     20,
     20},
    {"a note is never used up", 142, 1, kWell, "", {"PageTurn"}, 1, 20, 20},
    {"a teleport device is not used up", 120, 1, kWell, "", {"DM-Teleport"}, 1, 20, 20},
    {"the poison cure ends poison",
     159,
     1,
     [](game::HealthSystem& health) { health.GetPoisoned(); },
     "",
     {"Gulp"},
     0,
     20,
     20},
    {"a worn kind does nothing when clicked", kLongSword, 1, kWell, "", {}, 1, 20, 20},
};

TEST_F(InventoryModel, ClickingAnIconUsesTheItemByItsKindAndID) {
    for (const UseCase& test : kUseCases) {
        SCOPED_TRACE(test.what);
        // A fresh scene for each row, so that no item, wound or poison carries over from the row
        // before.
        world->LoadSceneNow("Dungeon");
        world.Frames(1);
        for (int i = 0; i < test.amount; ++i)
            ASSERT_TRUE(Inventory()->PickupItem(test.itemID));
        test.condition(Health());
        // Marked after the pickups and the condition, so that only sounds from the click onwards
        // are compared.
        MarkSounds();
        engine::PointerEventData click;
        ItemIn(kBag)->OnPointerClick(click);
        world.Frames(1);

        EXPECT_EQ(LogLine(), test.log);
        std::vector<std::string> sounds = SoundsSinceMark();
        // Footsteps do not come from using the item, so they are taken out before the exact
        // comparison. The order of the remaining sounds still counts: the gourd plays "HeroHurt"
        // before "Crunch".
        std::erase_if(sounds, [](const std::string& clip) { return clip.starts_with("FootStep"); });
        EXPECT_EQ(sounds, test.sounds);
        EXPECT_EQ(Health().hitPoint, test.hitPoints);
        EXPECT_EQ(Health().manaPoint, test.mana);
        // Checked in every row, but it matters most for the cure, whose condition poisons the hero
        // just before the click.
        EXPECT_FALSE(Health().Poisoned);
        if (test.amountLeft == 0) {
            EXPECT_FALSE(SlotAt(kBag).isFull);
            EXPECT_EQ(SlotAt(kBag).gameObject().GetComponentInChildren<game::InventoryItem>(), nullptr);
        } else {
            ASSERT_NE(ItemIn(kBag), nullptr);
            if (game::InventoryItem* icon = ItemIn(kBag); icon->Stackable) {
                EXPECT_EQ(icon->Amount->text, std::to_string(test.amountLeft));
            }
        }
    }
}

// The eight notes: each note item opens the note page on a text of its own, written in the
// shipped content, in front of the open bag; the next press puts it away.
TEST_F(InventoryModel, EachNoteOpensItsOwnTextOnTheNotePageUntilTheNextPress) {
    game::Note& note = *game::Note::Instance;
    ASSERT_TRUE(note.NoteText);
    std::vector<std::string> shown;
    for (const int itemID : {142, 151, 152, 153, 154, 155, 156, 157}) {
        SCOPED_TRACE(itemID);
        ASSERT_TRUE(Inventory()->PickupItem(itemID));
        engine::PointerEventData click;
        ItemIn(kBag)->OnPointerClick(click);
        world.Frames(1);
        EXPECT_TRUE(note.NoteShown);
        EXPECT_EQ(note.transform().LocalPosition(), (engine::Vector3{note.Visable.x, note.Visable.y, 0}));
        const std::string& text = note.NoteText->text;
        EXPECT_GT(text.size(), 200u) << "a written note";
        EXPECT_EQ(std::find(shown.begin(), shown.end(), text), shown.end()) << "a text of its own";
        shown.push_back(text);

        // The note was opened by calling the click handler directly, so this is the first real
        // press. The release gets a frame of its own, so that the next note is again closed by a
        // new press.
        world.Input().PressMouse(0);
        world.Frames(1);
        world.Input().ReleaseMouse(0);
        world.Frames(1);
        EXPECT_FALSE(note.NoteShown);
        EXPECT_EQ(note.transform().LocalPosition(), (engine::Vector3{note.Hidden.x, note.Hidden.y, 0}));
        // Frees the first bag slot, because each round expects its note there.
        Inventory()->RemoveItem(*ItemIn(kBag));
    }
    EXPECT_TRUE(shown.front().starts_with("My dear apprentice")) << "the wizard's letter comes first";
}

// Each pyramid sends the hero to the marks of the other one on his level (level 9's, where they
// lie), at the last one found.
TEST_F(InventoryModel, UsingAPyramidTeleportsTheHeroToTheOtherPyramidsMark) {
    const struct {
        int itemID;
        const char* targetTag;
        // A function instead of a stored reference: the scene is loaded again for each case, so
        // the device has to be looked up when the list is read, not when this table is built.
        const std::vector<engine::Ref<engine::GameObject>>& (*targets)();
    } cases[] = {
        {120, "Pyramid2", []() -> const std::vector<engine::Ref<engine::GameObject>>& { return game::Pyramid1::Instance->Targets; }},
        {143, "Pyramid1", []() -> const std::vector<engine::Ref<engine::GameObject>>& { return game::Pyramid2::Instance->Targets; }},
    };
    // Set before the scene is loaded, since it chooses the levels the Dungeon is made of.
    world.UseDungeonOf({"forest", "level9"}); // level 9 has a mark of each pyramid
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemID);
        world->LoadSceneNow("Dungeon");
        world.Frames(1);
        ASSERT_TRUE(Inventory()->PickupItem(c.itemID));
        engine::GameObject& hero = *world->FindWithTag("Hero");
        const std::string ownMark = c.itemID == 120 ? "Level 9/PyramidMark1" : "Level 9/PyramidMark2";
        // The hero has to stand on level 9 first, because a device looks for marks on the level he
        // is on. He starts on his own pyramid's mark, so arriving at the other one is a real move.
        game::GridCrawlerController::Instance->TeleportTo(world->Find(ownMark)->transform().Position(), 0);
        world.Frames(1);
        const engine::Vector3 start = hero.transform().Position();
        engine::PointerEventData click;
        ItemIn(kBag)->OnPointerClick(click);
        world.Seconds(1);

        ASSERT_FALSE(c.targets().empty());
        const engine::GameObject* mark = c.targets().back().Get();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->Tag(), c.targetTag);
        const engine::Vector3 at = hero.transform().Position();
        EXPECT_NE(at, start);
        // Only x and z are compared, so the height of the mark may differ from the hero's.
        EXPECT_FLOAT_EQ(at.x, mark->transform().Position().x);
        EXPECT_FLOAT_EQ(at.z, mark->transform().Position().z);
        ASSERT_NE(ItemIn(kBag), nullptr); // not used up
    }
}

TEST_F(InventoryModel, PointingAtAnIconDescribesItInTheLogAndLeavingClearsIt) {
    Inventory()->PickupItem(kLongSword);
    engine::PointerEventData pointer;
    ItemIn(kBag)->OnPointerEnter(pointer);
    EXPECT_EQ(LogLine(), ItemIn(kBag)->LogDescription());
    // Without this, the comparison above would also pass if the description and the log line were
    // both empty.
    EXPECT_NE(LogLine().find("Long sword"), std::string::npos);
    ItemIn(kBag)->OnPointerExit(pointer);
    EXPECT_EQ(LogLine(), "");
}

TEST_F(InventoryModel, ASaveWithASwordAndARingWornGivesBackDamageAndArmourButNoSecondShareOfMana) {
    Inventory()->PickupItem(kLongSword);
    Inventory()->PickupItem(kWardingRing);
    for (int i = 0; i < 3; ++i)
        Inventory()->PickupItem(kApple);
    Drag(*ItemIn(kBag), SlotAt(kWeapon));
    Drag(*ItemIn(kBag + 1), SlotAt(kMagic));
    const int damage = Inventory()->weaponDamage;
    // Damage, armour and mana are remembered as plain values before the save, to compare with what
    // the loaded equipment gives.
    const int armor = Health().armorTotal;
    const float maxMana = Health().maxManaPoint;
    ASSERT_EQ(damage, ItemIn(kWeapon)->Damage);
    ASSERT_GT(armor, 0);
    // The worn items have to raise the maximum above its usual 20, or the check after the load
    // would prove nothing. If they add n, the save already holds 20 + n, and adding their share
    // again on loading would give 20 + 2n.
    ASSERT_GT(maxMana, 20);
    const std::string swordPicture = Picture(*ItemIn(kWeapon));
    game::SaveLoadSystem::SaveNew(world.world());

    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    game::SaveLoadSystem::Load(world.world());
    world.Frames(1);

    ASSERT_NE(ItemIn(kWeapon), nullptr);
    ASSERT_NE(ItemIn(kMagic), nullptr);
    EXPECT_EQ(ItemIn(kWeapon)->itemID, kLongSword);
    EXPECT_TRUE(ItemIn(kWeapon)->inWeaponSlot);
    EXPECT_EQ(ItemIn(kMagic)->itemID, kWardingRing);
    EXPECT_TRUE(ItemIn(kMagic)->inMagicSlot);
    EXPECT_EQ(Inventory()->weaponDamage, damage);
    EXPECT_EQ(Health().armorTotal, armor);
    EXPECT_EQ(Health().maxManaPoint, maxMana);
    EXPECT_EQ(RightHand(), swordPicture);
    EXPECT_EQ(LeftHand(), Picture(*ItemIn(kMagic)));
    EXPECT_EQ(Amount(kBag + 2), "3") << "the counters come back before the slots write the labels";
    EXPECT_EQ(CountOf(kApple), 3);
    // Items come back to the slots they were saved in: the apples are still in the third bag slot,
    // and the two slots emptied by dressing are not filled up.
    EXPECT_FALSE(SlotAt(kBag).isFull);

    // Taking the sword off after the load still leaves bare hands and the mana as before the sword.
    Drag(*ItemIn(kWeapon), SlotAt(kBag));
    EXPECT_EQ(Inventory()->weaponDamage, 1);
}

TEST_F(InventoryModel, AnItemIDOrSlotThatDoesNotExistIsRefusedByNameAndNothingElseIsLost) {
    Inventory()->PickupItem(kGoldKey);
    // One ID far too high, one negative, zero, and 21, which the table lacks although IDs on both
    // sides of it, such as 19 and 22, are in use. A plain range check would therefore not be
    // enough.
    for (int itemID : {500, -3, 21, 0}) {
        SCOPED_TRACE(itemID);
        // Cleared each round, so that the error found has to come from this ID.
        engine::Log::Clear();
        EXPECT_FALSE(Inventory()->PickupItem(itemID));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                          fmt::format("Item {} is not in the item table", itemID)));
        EXPECT_FALSE(SlotAt(kBag + 1).isFull);
    }
    EXPECT_EQ(ItemIn(kBag)->itemID, kGoldKey);

    for (int index : {30, -1})
        EXPECT_EQ(Inventory()->SlotAt(index).error,
                  fmt::format("the inventory has no slot {} (its slots are 0 to 29)", index));
    // The last valid index, to go with 30 just past the end. The addresses are compared, so it has
    // to be the very same slot.
    EXPECT_EQ(*Inventory()->SlotAt(29), &SlotAt(29));

    // A save whose slot names an item the table lacks (a row with a mistake): that slot shows
    // nothing, the others load.
    engine::Log::Clear();
    // Loads straight into the slots without a save in between, so a bad record can be tried next
    // to a good one.
    SlotAt(kBag + 4).LoadState(game::SaveRecord::Of(game::InventorySlot::ItemData{21}));
    SlotAt(kBag + 5).LoadState(game::SaveRecord::Of(game::InventorySlot::ItemData{kApple}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Item 21 is not in the item table"));
    EXPECT_EQ(ItemIn(kBag + 4), nullptr);
    ASSERT_NE(ItemIn(kBag + 5), nullptr);
    EXPECT_EQ(ItemIn(kBag + 5)->itemID, kApple);
    EXPECT_EQ(ItemIn(kBag)->itemID, kGoldKey);
}

// The item stays the player's through a load and the next save, so the game fixed (its row
// mended) gives it back; meanwhile its slot is not given to anything else.
TEST_F(InventoryModel, AnItemMissingFromTheTableKeepsItsSlotThroughALoadAndASave) {
    // Reads the ID the slot would write to a save, which is the only trace of an unknown item, as
    // it has no icon. The ID is returned by value, so it stays valid after the local record is
    // gone.
    auto itemOfSave = [&](int slot) {
        const game::SaveRecord saved = SlotAt(slot).SaveState();
        return saved.As<game::InventorySlot::ItemData>()->itemID;
    };
    SlotAt(kBag).LoadState(game::SaveRecord::Of(game::InventorySlot::ItemData{21}));
    EXPECT_EQ(itemOfSave(kBag), 21);
    // The first bag slot looks empty but is still taken, so the key has to go into the second one.
    ASSERT_TRUE(Inventory()->PickupItem(kGoldKey));
    EXPECT_EQ(ItemIn(kBag), nullptr);
    EXPECT_EQ(ItemIn(kBag + 1)->itemID, kGoldKey); // the next free slot
    // Dragging must not get round this either: a key put into the slot would replace the item kept
    // there.
    Drag(*ItemIn(kBag + 1), SlotAt(kBag));
    EXPECT_EQ(ItemIn(kBag + 1)->itemID, kGoldKey); // went back where it came from

    ASSERT_TRUE(game::SaveLoadSystem::SaveNew(world.world()));
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(1);
    game::SaveLoadSystem::Load(world.world());
    world.Frames(1);
    EXPECT_EQ(itemOfSave(kBag), 21);
    EXPECT_EQ(ItemIn(kBag + 1)->itemID, kGoldKey);
    // The second round saves what the first load restored. An ID that was read but not kept for
    // the next save would pass the first check and be lost here.
    ASSERT_TRUE(game::SaveLoadSystem::SaveNew(world.world()));
    ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
    world.Frames(1);
    game::SaveLoadSystem::Load(world.world());
    EXPECT_EQ(itemOfSave(kBag), 21);
}

} // namespace
