/*
 * Moves an item from the dungeon into the inventory, and only if the inventory accepts it.
 * Clicking and loading end in the same HideItem sequence, but only the click goes through
 * OnCollect with its sound.
 */
#include "game/world/Pickup.h"

#include "game/audio/AudioManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/save/SaveBinding.h"

namespace game {

namespace {
constexpr double kParkBeforeHiding = 0.05;
}

void Pickup::OnClick() {
    // Without an InventoryManager the result is false, and the item stays where it lies.
    pickupSuccess = InventoryManager::Instance && InventoryManager::Instance->PickupItem(itemID);
    if (pickupSuccess) OnCollect("Sign");
}

void Pickup::OnCollect(const std::string& sound) {
    collected = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D(sound);
    StartSequence(HideItem());
}

engine::Sequence Pickup::HideItem() {
    // The item leaves the hero's sight at once; it is hidden only after the short wait.
    transform().SetPosition(blackHole);
    co_await engine::WaitSeconds(kParkBeforeHiding);
    HideFromWorld();
}

void Pickup::BindSaveFields(SaveBinding<Pickup, PickupData>& bind) {
    bind.Field("collected", &PickupData::collected, &Pickup::collected).AfterLoad([](Pickup& item) {
        if (item.collected) item.StartSequence(item.HideItem());
    });
}

} // namespace game
