#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/inventory/HandSprites.h"
#include "game/inventory/InventoryDrop.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryLogText.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySlot.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

void RegisterInventoryTypes(engine::TypeRegistry& registry) {
    registry.Add<InventoryLogText>("InventoryLogText");
    registry.Add<InventoryItem>("InventoryItem");
    registry.Add<ChangeRightHandSprite>("ChangeRightHandSprite");
    registry.Add<ChangeLeftHandSprite>("ChangeLeftHandSprite");
    registry.Add<InventoryManager>("InventoryManager");
    registry.Add<InventorySlot>("InventorySlot");
    registry.Add<InventoryDrop>("InventoryDrop");

    SaveRecordTypes& records = SaveRecordTypes::Global();
    records.AddComponentRecord<InventoryManager>("InventoryManager+Inventory");
    records.AddComponentRecord<InventorySlot>("InventorySlot+ItemData");
}

} // namespace game
