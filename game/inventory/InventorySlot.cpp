/*
 * Decides what happens when an icon is released on a slot, and saves and restores the slot's item
 * by its ID. Release compares the kinds of the slot, the dragged item and the item already there,
 * then moves the icon, swaps the two or refuses, calling PutOn or TakeOff when equipment changes.
 * Hold and Clear keep currentItem, isFull and keptItemID in step, and LoadItem refills the slot
 * through InventoryManager.
 */
#include "game/inventory/InventorySlot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/inventory/EquipmentKinds.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemTable.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveChecks.h"

#include <limits>

namespace game {

namespace {

void PlayMoveSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("ItemMove");
}

} // namespace

void InventorySlot::DeclareFields(engine::FieldTable<InventorySlot>& table) {
    table.Field("currentItem", &InventorySlot::currentItem)
        .Field("weaponSlot", &InventorySlot::weaponSlot)
        .Field("helmetSlot", &InventorySlot::helmetSlot)
        .Field("armorSlot", &InventorySlot::armorSlot)
        .Field("legSlot", &InventorySlot::legSlot)
        .Field("feetSlot", &InventorySlot::feetSlot)
        .Field("magicSlot", &InventorySlot::magicSlot)
        .Field("isFull", &InventorySlot::isFull);
}

void InventorySlot::BindSaveFields(SaveBinding<InventorySlot, ItemData>& bind) {
    bind.Field(
        "itemID", &ItemData::itemID,
        [](const InventorySlot& slot) {
            // A shown icon gives its own ID. A full slot without one gives keptItemID, so an item
            // missing from the table is written back unchanged.
            if (slot.isFull && slot.currentItem) return slot.currentItem->itemID;
            return slot.isFull ? slot.keptItemID : -1;
        },
        [](InventorySlot& slot, const int& itemID) { slot.LoadItem(itemID); })
        .Check([](const InventorySlot&, const ItemData& saved) {
            // -1 is an empty slot.
            return CheckRange("itemID", saved.itemID, -1, std::numeric_limits<int>::max());
        });
}

void InventorySlot::Hold(InventoryItem& icon) {
    icon.LieIn(gameObject());
    currentItem = &icon;
    isFull = true;
    keptItemID = -1;
}

void InventorySlot::Clear() {
    currentItem = nullptr;
    isFull = false;
    keptItemID = -1;
}

void InventorySlot::OnDrop(engine::PointerEventData& event) {
    InventoryItem* dragged = event.pointerDrag ? event.pointerDrag->GetComponent<InventoryItem>() : nullptr;
    if (dragged) Release(*dragged);
}

void InventorySlot::Release(InventoryItem& dragged) {
    InventorySlot* from =
        dragged.originalSlot ? dragged.originalSlot->GetComponent<InventorySlot>() : nullptr;
    if (!from || from == this) return;
    if (keptItemID != -1) return; // taken by an item that shows nothing: the icon goes back
    // Kinds are compared by address and may be null, so the matches below also test for null;
    // otherwise two things without a kind would count as alike.
    const EquipmentKind* here = SlotKind(*this);
    const EquipmentKind* draggedKind = ItemKind(dragged);
    const EquipmentKind* draggedWorn = EquippedKind(dragged);

    InventoryItem* current = isFull ? currentItem.Get() : nullptr;
    if (current) {
        const EquipmentKind* currentKind = ItemKind(*current);
        InventoryItem* on = nullptr; // the icon put on by the swap
        InventoryItem* off = nullptr;
        const EquipmentKind* kind = nullptr;
        if (here && draggedKind == here) {
            kind = here, on = &dragged, off = current; // onto its equipment slot, in place of what is worn
        } else if (draggedWorn && draggedWorn != here && currentKind == draggedWorn &&
                   draggedKind == draggedWorn) {
            kind = draggedWorn, on = current, off = &dragged; // the worn item swapped for one like it
        } else if (!draggedWorn && !EquippedKind(*current)) {
            kind = nullptr; // two unworn items change places
        } else {
            // Any other pair is refused before anything has moved, for example a worn helmet
            // released on a bag slot that holds an apple.
            return;
        }
        // Hold overwrites both slots, so neither needs Clear first; current is a local pointer and
        // outlasts the change to this slot. Both originalSlot values must follow, because the next
        // Release starts from them.
        Hold(dragged);
        from->Hold(*current);
        dragged.originalSlot = &gameObject();
        current->originalSlot = &from->gameObject();
        if (kind)
            PutOn(*kind, *on, off);
        else
            PlayMoveSound();
        return;
    }

    if (here && draggedKind == here) {
        // The old slot is cleared before the icon moves, here and in the branches below; otherwise
        // both slots would claim the same icon.
        from->Clear();
        Hold(dragged);
        dragged.originalSlot = &gameObject();
        PutOn(*here, dragged, nullptr);
    } else if (draggedWorn && SlotKind(*from) == draggedWorn && IsBagSlot()) {
        from->Clear();
        Hold(dragged);
        dragged.originalSlot = &gameObject();
        TakeOff(*draggedWorn, dragged);
    } else if (from->IsBagSlot() && IsBagSlot()) {
        from->Clear();
        Hold(dragged);
        dragged.originalSlot = &gameObject();
        PlayMoveSound();
    }
}

void InventorySlot::LoadItem(int itemID) {
    if (itemID == -1) return;
    // The old icon is destroyed at once, so it no longer hangs in the slot when the new one is
    // made.
    if (isFull && currentItem) world().DestroyImmediate(&currentItem->gameObject());
    Clear();
    InventoryManager* inventory = InventoryManager::Instance.Get();
    if (!inventory) {
        engine::Log::Errorf("The inventory slot \"{}\" holds item {} in the save, but there is no inventory",
                            gameObject().Path(), itemID);
        return;
    }
    if (!inventory->InTable(itemID)) {
        engine::Log::Errorf("Item {} is not in the item table ({}); the inventory slot \"{}\" keeps it for "
                            "the next save and shows nothing",
                            itemID, kItemTableFile, gameObject().Path());
        // Being full keeps PickupItem from using this slot, and the kept ID makes Release turn
        // icons away.
        isFull = true;
        keptItemID = itemID;
        return;
    }
    inventory->RestoreItem(itemID, *this);
    // RestoreItem returns nothing, so the slot's own state tells whether an icon was made.
    if (!isFull || !currentItem) return;
    if (const EquipmentKind* kind = SlotKind(*this)) RestoreEquipped(*kind, *currentItem);
}

} // namespace game
