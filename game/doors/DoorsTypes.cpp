/*
 * Makes the doors, puzzles, plates and moving walls known by name to the type registry, and gives
 * those that keep state a save record too. AddSaved does both for one class, taking the registry
 * as an argument but reaching the record table through its global instance. The plate triggers go
 * to the registry alone.
 */
#include "engine/data/TypeRegistry.h"
#include "game/Registration.h"
#include "game/doors/Door1BouldersPuzzle.h"
#include "game/doors/Door3BouldersPuzzle.h"
#include "game/doors/DoorAuto.h"
#include "game/doors/DoorButton.h"
#include "game/doors/DoorChain.h"
#include "game/doors/DoorGems.h"
#include "game/doors/DoorHaste.h"
#include "game/doors/DoorKey.h"
#include "game/doors/DoorLever.h"
#include "game/doors/DoorLock.h"
#include "game/doors/DoorMain.h"
#include "game/doors/DoorPressurePlatePuzzle.h"
#include "game/doors/DoubleDoorLever.h"
#include "game/doors/LeverPuzzle.h"
#include "game/doors/MovingWall.h"
#include "game/doors/Rocks.h"
#include "game/doors/SpiderPressurePlatePuzzle.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

namespace {
// The record's name is built from the type's, so the two cannot drift apart: DoorMain with
// DoorData gives "DoorMain+DoorData". The type in front is needed because many doors call their
// nested record DoorData.
template <class T>
void AddSaved(engine::TypeRegistry& registry, const std::string& name, const std::string& record) {
    registry.Add<T>(name);
    SaveRecordTypes::Global().AddComponentRecord<T>(name + "+" + record);
}
} // namespace

// The names are plain strings, so renaming a class in the code leaves the registered name and its
// record's name as they were.
void RegisterDoorsTypes(engine::TypeRegistry& registry) {
    AddSaved<DoorMain>(registry, "DoorMain", "DoorData");
    AddSaved<DoorAuto>(registry, "DoorAuto", "DoorData");
    AddSaved<DoorHaste>(registry, "DoorHaste", "DoorData");
    AddSaved<DoubleDoorLever>(registry, "DoubleDoorLever", "DoorData");
    AddSaved<DoorButton>(registry, "DoorButton", "DoorData");
    AddSaved<DoorChain>(registry, "DoorChain", "DoorData");
    AddSaved<DoorLever>(registry, "DoorLever", "DoorData");
    AddSaved<DoorKey>(registry, "DoorKey", "DoorData");
    AddSaved<DoorLock>(registry, "DoorLock", "DoorData");
    AddSaved<DoorGems>(registry, "DoorGems", "DoorData");

    AddSaved<Door1BouldersPuzzle>(registry, "Door1BouldersPuzzle", "DoorData");
    AddSaved<Door3BouldersPuzzle>(registry, "Door3BouldersPuzzle", "DoorData");
    AddSaved<DoorPressurePlatePuzzle>(registry, "DoorPressurePlatePuzzle", "DoorData");
    AddSaved<SpiderPressurePlatePuzzle>(registry, "SpiderPressurePlatePuzzle", "DoorData");
    // The last argument follows the class's own nested struct, which is MovingWallData here
    // although its neighbours use DoorData.
    AddSaved<LeverPuzzle>(registry, "LeverPuzzle", "MovingWallData");
    // These four get no save record, so progress that must outlast a load has to be kept by the
    // puzzle they belong to.
    registry.Add<Door1BouldersTrigger>("Door1BouldersTrigger");
    registry.Add<Door3BouldersTrigger>("Door3BouldersTrigger");
    registry.Add<DoorPressurePlateTrigger>("DoorPressurePlateTrigger");
    registry.Add<SpiderPressurePlateTrigger>("SpiderPressurePlateTrigger");

    AddSaved<MovingWall>(registry, "MovingWall", "MovingWallData");
    AddSaved<Rocks>(registry, "Rocks", "TriggerData");
}

} // namespace game
