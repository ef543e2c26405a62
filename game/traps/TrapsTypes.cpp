/*
 * Makes the trap components known under string names, and adds save records for four of them. The
 * components go into the registry passed in, the records into a global table.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/save/SaveRecordTypes.h"
#include "game/traps/ArmedLook.h"
#include "game/traps/Bomb.h"
#include "game/traps/ClickableTrap.h"
#include "game/traps/CrushPillarTrap.h"
#include "game/traps/ElectricField.h"
#include "game/traps/ElectricPuzzle.h"
#include "game/traps/ElectricRandom.h"
#include "game/traps/HatchHoleTrap.h"
#include "game/traps/HatchLavaTrap.h"
#include "game/traps/HatchTrap.h"
#include "game/traps/PeriodicTrap.h"
#include "game/traps/PressurePlate.h"
#include "game/traps/SpikeTrap.h"
#include "game/traps/TrapProjectile.h"
#include "game/traps/WallProjectileTrap.h"
#include "game/traps/WallProjectileTrapMulti.h"

namespace game {

void RegisterTrapsTypes(engine::TypeRegistry& registry) {
    // Each name repeats its class name but is spelled by hand, so renaming a class does not change
    // the string.
    registry.Add<CrushPillarTrap>("CrushPillarTrap");
    // The periodic kinds are added one by one; their bases, PeriodicTrap and StrikingTrap, leave
    // pure virtual methods open and cannot be created themselves.
    registry.Add<FireTrap>("FireTrap");
    registry.Add<FloorFireTrap>("FloorFireTrap");
    registry.Add<FloorSpikesTrap>("FloorSpikesTrap");
    registry.Add<SawTrap>("SawTrap");
    registry.Add<SpikeTrap>("SpikeTrap");
    registry.Add<Bomb>("Bomb");
    registry.Add<ClickableTrap>("ClickableTrap");
    registry.Add<ElectricField>("ElectricField");
    registry.Add<ElectricRandom>("ElectricRandom");
    registry.Add<ElectricPuzzle>("ElectricPuzzle");
    registry.Add<ElectricTrigger>("ElectricTrigger");
    registry.Add<TrapProjectile>("TrapProjectile");
    registry.Add<WallProjectileTrap>("WallProjectileTrap");
    registry.Add<WallProjectileTrapMulti>("WallProjectileTrapMulti");
    registry.Add<WallProjectileTrapMultiTrigger>("WallProjectileTrapMultiTrigger");
    registry.Add<HatchTrap>("HatchTrap");
    registry.Add<HatchTrapPressurePlate>("HatchTrapPressurePlate");
    registry.Add<HatchHoleTrap>("HatchHoleTrap");
    registry.Add<HatchLavaTrap>("HatchLavaTrap");
    registry.Add<PressurePlate>("PressurePlate");
    registry.Add<ArmedLook>("ArmedLook");

    // This table is not tied to the `registry` argument: a call with a second registry would add
    // to the same records again.
    SaveRecordTypes& records = SaveRecordTypes::Global();
    records.AddComponentRecord<Bomb>("Bomb+BombData");
    records.AddComponentRecord<ClickableTrap>("ClickableTrap+ClickTrapData");
    // ClickTrapData also ends the clickable trap's record name, so the part before the plus sign
    // is what tells the two apart.
    records.AddComponentRecord<ElectricPuzzle>("ElectricPuzzle+ClickTrapData");
    records.AddComponentRecord<WallProjectileTrapMulti>("WallProjectileTrapMulti+TrapData");
}

} // namespace game
