// The release rules: an icon let go over a slot moves, swaps, is put on or taken off, or stays
// where it was; each row checks where both icons end, the weapon damage, armour, maximum mana, the
// hand pictures and the sounds. Then the drop area, which drops the item and takes off what it gave.

#include "game/condition/InventoryStats.h"
#include "game/inventory/ItemTable.h"
#include "tests/game/inventory/InventoryWorld.h"

#include <fmt/format.h>

using testing_support::InventoryWorld;
using namespace testing_support;

namespace {

// Two tables describe icons let go over a slot or over the drop area, and one test runs through
// each. For a row the test loads the scene afresh, sets up icons with the row's own stats through
// Put, notes the hero's values, calls Drag and compares. Because the stats come from the row, each
// expected number can be worked out from it. Weapon damage is stated as a final value, with 1 for
// bare hands, while armour and maximum mana are stated as changes.
struct Placed {
    int slot; // a bag slot
    int itemID;
    int damage, mana, armor;
    int wear = -1; // the equipment slot it is then put on in
};

// What the hand shows after the release: the dragged icon's picture, the other one's, the
// default, or what it showed before.
enum class Shows { Dragged, Other, Default, Same };

// A row with no other icon aims at an empty slot or at the dragged icon's own slot. A refused
// release is written as both icons ending where they began, with no change and no sound.
struct ReleaseCase {
    std::string what;
    Placed dragged;
    std::optional<Placed> other;
    int target;
    int draggedEndsIn;
    // Written as -1 when there is no other icon, and not read in that case.
    int otherEndsIn;
    int damage;
    // What is put on minus what is taken off. A weapon with 2 mana replacing one with 5 gives -3,
    // and a magic item with 2 armour and 5 mana replacing one with 1 and 3 gives 1 and 2.
    int armorChange, maxManaChange;
    Shows right, left;
    // Compared as a whole list, so the order and the number of sounds matter.
    std::vector<std::string> sounds;
};

// The bag slot where the other icon starts; the dragged icon starts in slot 6. An icon that is
// also worn moves on from there to its equipment slot.
constexpr int kOtherBag = 7;

std::vector<ReleaseCase> ReleaseCases() {
    // A weapon put on or taken off sounds like metal, other equipment uses the item sound, and
    // moves within the bag have a sound of their own.
    const std::vector<std::string> metal{"DropMetal"}, item{"DropItem"}, move{"ItemMove"}, none{};
    using enum Shows;
    // Columns: the dragged icon {bag slot, ID, damage, mana, armour, worn in}, the icon in the
    // way, the target slot; where the dragged and the other icon end; the damage after, the
    // change of armour and of maximum mana; the right and left hand; the sounds.
    // clang-format off
    std::vector<ReleaseCase> cases{
        // onto a full slot
        {"a bag weapon onto the worn weapon", {6, 32, 7, 2, 0}, Placed{kOtherBag, 36, 4, 5, 0, kWeapon}, kWeapon,
         kWeapon, 6, 7, 0, -3, Dragged, Same, metal},
        {"the worn weapon onto a bag weapon", {6, 36, 4, 5, 0, kWeapon}, Placed{kOtherBag, 32, 7, 2, 0}, kOtherBag,
         kOtherBag, kWeapon, 7, 0, -3, Other, Same, metal},
        {"the worn magic item onto a bag magic item", {6, 52, 0, 3, 1, kMagic}, Placed{kOtherBag, 49, 0, 5, 2}, kOtherBag,
         kOtherBag, kMagic, 1, 1, 2, Same, Other, item},
        {"a bag magic item onto the worn one", {6, 49, 0, 5, 2}, Placed{kOtherBag, 52, 0, 3, 1, kMagic}, kMagic,
         kMagic, 6, 1, 1, 2, Same, Dragged, item},
        {"two bag items change places", {6, 15, 0, 0, 0}, Placed{kOtherBag, 1, 0, 0, 0}, kOtherBag,
         kOtherBag, 6, 1, 0, 0, Same, Same, move},
        {"the worn weapon onto a bag potion stays worn", {6, 36, 4, 5, 0, kWeapon}, Placed{kOtherBag, 15, 0, 0, 0}, kOtherBag,
         kWeapon, kOtherBag, 4, 0, 0, Same, Same, none},
        {"a potion onto the worn helmet stays in the bag", {6, 15, 0, 0, 0}, Placed{kOtherBag, 69, 0, 0, 2, kHelmet}, kHelmet,
         6, kHelmet, 1, 0, 0, Same, Same, none},
        {"a bag weapon onto the worn magic item stays in the bag", {6, 36, 7, 0, 0}, Placed{kOtherBag, 52, 0, 3, 1, kMagic}, kMagic,
         6, kMagic, 1, 0, 0, Same, Same, none},
        // onto an empty slot
        {"a bag weapon onto the empty weapon slot", {6, 36, 7, 2, 0}, std::nullopt, kWeapon,
         kWeapon, -1, 7, 0, 2, Dragged, Same, metal},
        {"the worn weapon into the bag", {6, 36, 7, 2, 0, kWeapon}, std::nullopt, 8,
         8, -1, 1, 0, -2, Default, Same, metal},
        {"a magic item onto the empty magic slot", {6, 52, 0, 3, 1}, std::nullopt, kMagic,
         kMagic, -1, 1, 1, 3, Same, Dragged, item},
        {"the worn magic item into the bag", {6, 52, 0, 3, 1, kMagic}, std::nullopt, 8,
         8, -1, 1, -1, -3, Same, Default, item},
        {"a bag item to an empty bag slot", {6, 15, 0, 0, 0}, std::nullopt, 9,
         9, -1, 1, 0, 0, Same, Same, move},
        {"a potion onto the empty helmet slot stays in the bag", {6, 15, 0, 0, 0}, std::nullopt, kHelmet,
         6, -1, 1, 0, 0, Same, Same, none},
        {"a helmet onto the empty weapon slot stays in the bag", {6, 69, 0, 0, 2}, std::nullopt, kWeapon,
         6, -1, 1, 0, 0, Same, Same, none},
        {"the worn weapon onto the empty helmet slot stays worn", {6, 36, 4, 0, 0, kWeapon}, std::nullopt, kHelmet,
         kWeapon, -1, 4, 0, 0, Same, Same, none},
        {"an icon let go over its own slot stays", {6, 15, 0, 0, 0}, std::nullopt, 6,
         6, -1, 1, 0, 0, Same, Same, none},
    };
    // Armour, helmets, leg armour and footwear follow one pattern: armour and mana change.
    const struct {
        const char* kind;
        // The equipment slot, then two different items that both fit it: the first is worn in the
        // swap rows and the second is the one in the bag.
        int slot, worn, other;
    } armours[]{{"armour", kArmor, 62, 63}, {"helmet", kHelmet, 69, 71}, {"leg armour", kLegs, 74, 75},
                {"footwear", kFeet, 77, 78}};
    // Adds four rows for each kind: a swap started from either side, putting on and taking off.
    // Damage stays at 1 because no weapon is worn.
    for (const auto& kind : armours) {
        // The worn piece gives 2 armour and no mana, the bag one 4 and 1, so the swap changes
        // armour by 2 and mana by 1.
        cases.push_back({fmt::format("the worn {} onto a bag one", kind.kind), {6, kind.worn, 0, 0, 2, kind.slot},
                         Placed{kOtherBag, kind.other, 0, 1, 4}, kOtherBag, kOtherBag, kind.slot, 1, 2, 1, Same, Same, item});
        // The same exchange dragged from the other side, so the net changes are equal and only the
        // end slots differ.
        cases.push_back({fmt::format("a bag {} onto the worn one", kind.kind), {6, kind.other, 0, 1, 4},
                         Placed{kOtherBag, kind.worn, 0, 0, 2, kind.slot}, kind.slot, kind.slot, 6, 1, 2, 1, Same, Same, item});
        cases.push_back({fmt::format("a bag {} onto its empty slot", kind.kind), {6, kind.worn, 0, 1, 2},
                         std::nullopt, kind.slot, kind.slot, -1, 1, 2, 1, Same, Same, item});
        // Taking the piece off removes all it gave, 2 armour and 1 mana, so both changes are
        // negative.
        cases.push_back({fmt::format("the worn {} into the bag", kind.kind), {6, kind.worn, 0, 1, 2, kind.slot},
                         std::nullopt, 8, 8, -1, 1, -2, -1, Same, Same, item});
    }
    // clang-format on
    return cases;
}

class InventoryRelease : public InventoryWorld {};

TEST_F(InventoryRelease, EachRuleMovesTheIconsAndChangesWhatTheEquipmentGives) {
    for (const ReleaseCase& test : ReleaseCases()) {
        SCOPED_TRACE(test.what);
        // A new scene for each row, so no equipment or bonus is left from the row before.
        world->LoadSceneNow("Dungeon");
        world.Frames(1);
        const Placed& d = test.dragged;
        game::InventoryItem* dragged = Put(d.slot, d.itemID, d.damage, d.mana, d.armor, d.wear);
        game::InventoryItem* other = test.other
                                         ? Put(test.other->slot, test.other->itemID, test.other->damage,
                                               test.other->mana, test.other->armor, test.other->wear)
                                         : nullptr;
        ASSERT_NE(dragged, nullptr);
        // Read after Put, so the bonuses of icons already worn are included. Taking off a weapon
        // with 2 mana therefore shows as -2.
        const int armorBefore = Health().armorTotal;
        const float maxManaBefore = Health().maxManaPoint;
        const std::string rightBefore = RightHand(), leftBefore = LeftHand();
        // Marked after Put, so that sounds from setting up the icons are not counted.
        MarkSounds();

        Drag(*dragged, SlotAt(test.target));

        // No frame passes between the release and these checks, so the move and its effects must
        // be complete when Drag returns.
        EXPECT_EQ(ItemIn(test.draggedEndsIn), dragged);
        EXPECT_EQ(dragged->gameObject().Parent(), &SlotAt(test.draggedEndsIn).gameObject());
        if (other) {
            EXPECT_EQ(ItemIn(test.otherEndsIn), other);
            EXPECT_EQ(other->gameObject().Parent(), &SlotAt(test.otherEndsIn).gameObject());
        }
        // Where the drag began: the equipment slot for a worn icon, otherwise its bag slot.
        const int origin = d.wear >= 0 ? d.wear : d.slot;
        // The starting slot is empty only if the dragged icon left it and the other did not take
        // its place. In a swap from slot 6 the other icon ends in 6, so this check is skipped.
        if (test.draggedEndsIn != origin && (!other || test.otherEndsIn != origin)) {
            EXPECT_FALSE(SlotAt(origin).isFull);
        }
        EXPECT_EQ(Inventory()->weaponDamage, test.damage);
        EXPECT_EQ(Health().armorTotal, armorBefore + test.armorChange);
        EXPECT_EQ(Health().maxManaPoint, maxManaBefore + static_cast<float>(test.maxManaChange));
        // Compares one hand with its expected picture. Shows::Other reads the other icon, so only
        // a row that has one may use it.
        const auto expectHand = [&](Shows shows, const std::string& before, const std::string& now) {
            switch (shows) {
            case Shows::Dragged:
                EXPECT_EQ(now, Picture(*dragged));
                break;
            case Shows::Other:
                EXPECT_EQ(now, Picture(*other));
                break;
            case Shows::Default:
                EXPECT_EQ(now, "IconHand");
                break;
            case Shows::Same:
                EXPECT_EQ(now, before);
                break;
            }
        };
        expectHand(test.right, rightBefore, RightHand());
        expectHand(test.left, leftBefore, LeftHand());
        EXPECT_EQ(SoundsSinceMark(), test.sounds);
        EXPECT_EQ(dragged->transform().LocalScale(), engine::Vector3(1, 1, 1))
            << "the drag's growth is undone";
        // Exactly the worn icons carry a worn flag.
        for (game::InventoryItem* icon : {dragged, other}) {
            if (!icon) continue;
            // Relies on the icon being a direct child of its slot, which the parent checks above
            // have established.
            game::InventorySlot* in = icon->gameObject().Parent()->GetComponent<game::InventorySlot>();
            // Any one flag counts as worn here, so this ties the flags to being outside the bag
            // but not to a particular equipment slot.
            const bool worn = icon->inWeaponSlot || icon->inMagicSlot || icon->inArmorSlot ||
                              icon->inHelmetSlot || icon->inLegSlot || icon->inFeetSlot;
            EXPECT_EQ(worn, !in->IsBagSlot()) << icon->itemName;
        }
    }
}

TEST_F(InventoryRelease, TheStatsPanelShowsTheNewDamageAndArmour) {
    Put(6, 36, 11, 0, 0, kWeapon);
    Put(7, 63, 0, 0, 4, kArmor);
    const auto* stats = game::InventoryStats::Instance.Get();
    // Read straight after the items are put on, with no frame between, so the panel has to follow
    // the change at once.
    EXPECT_EQ(stats->dmgText->text, "Damage 11");
    EXPECT_EQ(stats->armText->text, "Armor 4");
    Drag(*ItemIn(kArmor),
         *Inventory()->gameObject().FindChild("Drop Area")->GetComponent<game::InventoryDrop>());
    EXPECT_EQ(stats->armText->text, "Armor 0");
}

// One icon let go over the drop area. Since the item always leaves the inventory, a row needs no
// end slot, only what the hero loses by it.
struct DropCase {
    const char* what;
    Placed dropped;
    int damage, armorChange, maxManaChange;
    Shows right, left;
    // A worn item is expected to sound twice and one from the bag once.
    std::vector<std::string> sounds;
};

// Columns: the dropped icon {bag slot, ID, damage, mana, armour, worn in}; the damage after, the
// change of armour and of maximum mana; the right and left hand; the sounds.
// clang-format off
const DropCase kDropCases[]{
    {"the worn weapon",     {6, 36, 7, 2, 0, kWeapon}, 1,  0, -2, Shows::Default, Shows::Same,    {"DropMetal", "DropMetal"}},
    {"the worn armour",     {6, 62, 0, 1, 3, kArmor},  1, -3, -1, Shows::Same,    Shows::Same,    {"DropItem", "DropItem"}},
    {"worn footwear",       {6, 77, 0, 1, 2, kFeet},   1, -2, -1, Shows::Same,    Shows::Same,    {"DropItem", "DropItem"}},
    {"the worn magic item", {6, 52, 0, 3, 1, kMagic},  1, -1, -3, Shows::Same,    Shows::Default, {"DropItem", "DropItem"}},
    {"a weapon from the bag", {6, 36, 7, 2, 0},        1,  0,  0, Shows::Same,    Shows::Same,    {"DropMetal"}},
    {"a key from the bag",  {6, 1, 0, 0, 0},           1,  0,  0, Shows::Same,    Shows::Same,    {"DropItem"}},
};
// clang-format on

TEST_F(InventoryRelease, TheDropAreaDropsTheItemInFrontOfTheHeroAndTakesOffWhatItGave) {
    for (const DropCase& test : kDropCases) {
        SCOPED_TRACE(test.what);
        world->LoadSceneNow("Dungeon");
        world.Frames(1);
        const Placed& d = test.dropped;
        game::InventoryItem* icon = Put(d.slot, d.itemID, d.damage, d.mana, d.armor, d.wear);
        ASSERT_NE(icon, nullptr);
        const int from = d.wear >= 0 ? d.wear : d.slot;
        // Copied before the drop, because the icon is gone by the time the log line is checked.
        const std::string name = icon->itemName;
        const int armorBefore = Health().armorTotal;
        const float maxManaBefore = Health().maxManaPoint;
        const std::string rightBefore = RightHand(), leftBefore = LeftHand();
        // Looked up again for each row, since the scene load replaces the inventory's objects.
        auto* dropArea =
            Inventory()->gameObject().FindChild("Drop Area")->GetComponent<game::InventoryDrop>();
        MarkSounds();

        Drag(*icon, *dropArea);
        world.Frames(1);

        EXPECT_FALSE(SlotAt(from).isFull);
        EXPECT_EQ(SlotAt(from).gameObject().GetComponentInChildren<game::InventoryItem>(), nullptr);
        // Dropping the worn weapon brings this back to 1. Dropping one from the bag leaves it at
        // 1, because a weapon that is only carried gives nothing.
        EXPECT_EQ(Inventory()->weaponDamage, test.damage);
        EXPECT_EQ(Health().armorTotal, armorBefore + test.armorChange);
        EXPECT_EQ(Health().maxManaPoint, maxManaBefore + static_cast<float>(test.maxManaChange));
        // This table uses only Default and Same, so whatever is not Default is taken to mean
        // unchanged.
        EXPECT_EQ(RightHand(), test.right == Shows::Default ? "IconHand" : rightBefore);
        EXPECT_EQ(LeftHand(), test.left == Shows::Default ? "IconHand" : leftBefore);
        EXPECT_EQ(SoundsSinceMark(), test.sounds);
        EXPECT_EQ(LogLine(), name + " dropped");
        const engine::GameObject* dropped = world->Find(game::ItemWorldTemplateName(d.itemID) + "(Clone)");
        ASSERT_NE(dropped, nullptr);
        const engine::Transform& hero = world->FindWithTag("Hero")->transform();
        // One and a half units ahead of the hero along his facing and one unit below his position:
        // from {0, 0, 0} facing +z that is {0, -1, 1.5}.
        const engine::Vector3 expected = hero.Position() + 1.5f * hero.Forward() + engine::Vector3(0, -1, 0);
        // A small tolerance, because the point is computed in floating point from the hero's
        // rotation.
        EXPECT_LT(glm::distance(dropped->transform().Position(), expected), 1e-4f);
    }
}

} // namespace
