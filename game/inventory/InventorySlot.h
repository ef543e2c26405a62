#pragma once
// One place in the inventory row: an equipment slot of one kind (weapon, magic item, armour,
// helmet, legs, feet) or, with no kind set, a bag slot. A dragged icon released over the slot
// moves there, swaps with the icon there, or is equipped or taken off, by the release rules; an
// icon dragged where no rule takes it goes back where it came from. The slot saves the ID of what
// it holds.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/EventHandlers.h"
#include "game/save/ISaveable.h"

namespace game {

class InventoryItem;

class InventorySlot : public engine::Component, public engine::IDropHandler, public ISaveable {
public:
    struct ItemData {
        int itemID = -1;
    };

    engine::Ref<InventoryItem> currentItem;
    bool weaponSlot = false;
    bool helmetSlot = false;
    bool armorSlot = false;
    bool legSlot = false;
    bool feetSlot = false;
    bool magicSlot = false;
    bool isFull = false;
    // An item a save put here that this build's item table has no row for: the slot shows nothing
    // but stays taken, and the next save writes the item back, so a bad row loses no one's item.
    // -1 when the slot holds no such item.
    int keptItemID = -1;

    static void DeclareFields(engine::FieldTable<InventorySlot>& table);
    static void BindSaveFields(SaveBinding<InventorySlot, ItemData>& bind);

    bool IsBagSlot() const {
        return !weaponSlot && !helmetSlot && !armorSlot && !legSlot && !feetSlot && !magicSlot;
    }
    // Hangs `icon` in this slot as its item and marks the slot full.
    void Hold(InventoryItem& icon);
    // Marks the slot empty; the icon, if any, stays where it is.
    void Clear();

    void OnDrop(engine::PointerEventData& event) override;
    // The release rules for `dragged` released over this slot (what OnDrop does).
    void Release(InventoryItem& dragged);

private:
    void LoadItem(int itemID);
};

} // namespace game
