/*
 * Turns an icon released over the drop area into an item dropped by the manager, then takes off
 * what it gave while worn.
 */
#include "game/inventory/InventoryDrop.h"

#include "game/inventory/EquipmentKinds.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"

namespace game {

void InventoryDrop::OnDrop(engine::PointerEventData& event) {
    InventoryItem* dragged = event.pointerDrag ? event.pointerDrag->GetComponent<InventoryItem>() : nullptr;
    if (dragged) Release(*dragged);
}

void InventoryDrop::Release(InventoryItem& dragged) {
    if (dragged.canvasGroup) dragged.canvasGroup->blocksRaycasts = true;
    // A dragged icon has usually left its slot for the draggables layer, so DropItem can't find
    // the slot through the parent.
    if (dragged.originalSlot)
        if (auto* from = dragged.originalSlot->GetComponent<InventorySlot>()) from->Clear();
    // Looked up before DropItem gives the icon up for destruction.
    const EquipmentKind* worn = EquippedKind(dragged);
    if (InventoryManager::Instance) InventoryManager::Instance->DropItem(dragged);
    if (worn) TakeOff(*worn, dragged);
}

} // namespace game
