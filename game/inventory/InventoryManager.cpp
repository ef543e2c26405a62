#include "game/inventory/InventoryManager.h"

#include "game/messages/HeroText.h"

namespace game {

bool InventoryManager::PickupItem(int /*itemID*/) {
    if (freeSlots <= 0) {
        if (HeroText::Instance) HeroText::Instance->hero("The inventory is full", 0.5f);
        return false;
    }
    --freeSlots;
    return true;
}

} // namespace game
