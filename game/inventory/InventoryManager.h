#pragma once
// The hero's inventory, as far as items lying in the world need it: picking one up by its ID.
// The bag itself, its slots and the item use live with the inventory page.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class InventoryManager : public engine::Component {
public:
    static inline engine::Ref<InventoryManager> Instance;

    // Free places in the bag; a full bag refuses what is not already stacked.
    int freeSlots = 24;

    static void DeclareFields(engine::FieldTable<InventoryManager>& table) {
        table.Field("freeSlots", &InventoryManager::freeSlots);
    }

    // Adds the item; false, with "The inventory is full" on the message line, when it does not fit.
    bool PickupItem(int itemID);

    void Awake() override { Instance = this; }
};

} // namespace game
