#pragma once
// The Dungeon with its inventory page, started, the hero on his first cell of the forest (the one
// level it builds): slots 0–5 are the weapon, magic, armour, helmet, legs and feet slots, 6 and
// up the bag. Helpers put items with chosen stats into slots, drag one icon onto a slot or the
// drop area through the icon's own drag handlers, and say which sounds played since a mark.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/condition/HealthSystem.h"
#include "game/inventory/HandSprites.h"
#include "game/inventory/InventoryDrop.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

enum Slot { kWeapon = 0, kMagic = 1, kArmor = 2, kHelmet = 3, kLegs = 4, kFeet = 5, kBag = 6 };

class InventoryWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.UseDungeonOf({"forest"});
        ASSERT_TRUE(world->LoadSceneNow("Dungeon"));
        world.Frames(1);
        ASSERT_NE(Inventory(), nullptr);
        ASSERT_GE(Inventory()->inventorySlots.size(), 30u);
    }

    game::InventoryManager* Inventory() { return game::InventoryManager::Instance.Get(); }
    game::HealthSystem& Health() { return *game::HealthSystem::Instance; }
    game::InventorySlot& SlotAt(int index) {
        return *Inventory()->inventorySlots[static_cast<std::size_t>(index)];
    }
    game::InventoryItem* ItemIn(int index) {
        game::InventorySlot& slot = SlotAt(index);
        return slot.isFull ? slot.currentItem.Get() : nullptr;
    }

    // Makes item `itemID` in bag slot `bagSlot` with the given stats; with `wear` it is then
    // dragged into equipment slot `wear` (and the sounds of that are forgotten).
    game::InventoryItem* Put(int bagSlot, int itemID, int damage, int mana, int armor, int wear = -1) {
        Inventory()->RestoreItem(itemID, SlotAt(bagSlot));
        game::InventoryItem* icon = ItemIn(bagSlot);
        EXPECT_NE(icon, nullptr) << "item " << itemID;
        if (!icon) return nullptr;
        icon->Damage = damage;
        icon->Mana = mana;
        icon->Armor = armor;
        if (wear >= 0) {
            Drag(*icon, SlotAt(wear));
            EXPECT_EQ(ItemIn(wear), icon) << "item " << itemID << " worn in slot " << wear;
        }
        MarkSounds();
        return icon;
    }

    // Begin, one drag step, the drop on `target`, and the end, as the event system sends them.
    template <class Target> void Drag(game::InventoryItem& icon, Target& target) {
        engine::PointerEventData event;
        event.pointerDrag = &icon.gameObject();
        event.dragging = true;
        icon.OnBeginDrag(event);
        icon.OnDrag(event);
        target.OnDrop(event);
        icon.OnEndDrag(event);
    }

    void MarkSounds() { soundsSeen_ = world.Sounds().Log().size(); }
    std::vector<std::string> SoundsSinceMark() {
        std::vector<std::string> played;
        const auto& log = world.Sounds().Log();
        for (std::size_t i = soundsSeen_; i < log.size(); ++i)
            played.push_back(log[i].clip);
        return played;
    }

    std::string RightHand() { return game::ChangeRightHandSprite::Instance->image->sprite; }
    std::string LeftHand() { return game::ChangeLeftHandSprite::Instance->image->sprite; }
    static std::string Picture(const game::InventoryItem& icon) {
        return icon.GetComponent<engine::Image>()->sprite;
    }
    std::string LogLine() { return game::InventoryLogText::Instance->popupText->text; }

    GameWorld world;

private:
    std::size_t soundsSeen_ = 0;
};

} // namespace testing_support
