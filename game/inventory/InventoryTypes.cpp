/*
 * Makes the inventory's classes known to the engine and the save system: component types go into
 * the caller's registry by name, the two with a save record also go into the global record table,
 * and the item table is named as a source of world templates a load may create.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/inventory/HandSprites.h"
#include "game/inventory/InventoryDrop.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/ItemTable.h"
#include "game/inventory/Note.h"
#include "game/save/SaveRecordTypes.h"
#include "game/save/SaveablePrefabs.h"

namespace game {

void RegisterInventoryTypes(engine::TypeRegistry& registry) {
    registry.Add<InventoryLogText>("InventoryLogText");
    registry.Add<InventoryItem>("InventoryItem");
    registry.Add<ChangeRightHandSprite>("ChangeRightHandSprite");
    registry.Add<ChangeLeftHandSprite>("ChangeLeftHandSprite");
    registry.Add<InventoryManager>("InventoryManager");
    registry.Add<Note>("Note");
    registry.Add<InventorySlot>("InventorySlot");
    registry.Add<InventoryDrop>("InventoryDrop");

    SaveRecordTypes& records = SaveRecordTypes::Global();
    // The record name joins the class and its nested record struct with a plus sign, here
    // InventoryManager and Inventory.
    records.AddComponentRecord<InventoryManager>("InventoryManager+Inventory");
    records.AddComponentRecord<InventorySlot>("InventorySlot+ItemData");

    // Any item can come to lie in the dungeon (a drop, loot), so a load can re-create each one.
    SaveablePrefabs::AddTemplateSource("item table", ItemWorldTemplateNames);
}

} // namespace game
