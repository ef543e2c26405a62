/*
 * Makes the world's component types known by name: each is added to the registry passed in, and
 * those with a save record also get a record name in the shared SaveRecordTypes.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/save/SaveRecordTypes.h"
#include "game/world/Chest.h"
#include "game/world/Consumable.h"
#include "game/world/Crate.h"
#include "game/world/MagicItems.h"
#include "game/world/Pickup.h"
#include "game/world/Sign.h"
#include "game/world/TriggerTorch.h"
#include "game/world/Valuables.h"
#include "game/world/Web.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    registry.Add<Pickup>("Pickup");
    registry.Add<MagicItems>("MagicItems");
    registry.Add<Valuables>("Valuables");
    registry.Add<Consumable>("Consumable");
    registry.Add<Sign>("Sign");
    registry.Add<TriggerTorch>("TriggerTorch");
    registry.Add<Chest>("Chest");
    registry.Add<Crate>("Crate");
    registry.Add<Barrel>("Barrel");
    registry.Add<Web>("Web");

    // Consumable and Sign are registered above but get no record here. The records go into the one
    // global table, not the caller's registry, so a call with a second registry adds the same
    // record names to that table again.
    SaveRecordTypes& records = SaveRecordTypes::Global();
    records.AddComponentRecord<Pickup>("Pickup+PickupData");
    records.AddComponentRecord<MagicItems>("MagicItems+MagicItemData");
    records.AddComponentRecord<Valuables>("Valuables+ValuablesItemData");
    records.AddComponentRecord<TriggerTorch>("TriggerTorch+TorchData");
    records.AddComponentRecord<Chest>("Chest+ChestData");
    records.AddComponentRecord<Crate>("Crate+CrateData");
    records.AddComponentRecord<Barrel>("Barrel+BarrelData");
    records.AddComponentRecord<Web>("Web+WebData");
}

} // namespace game
