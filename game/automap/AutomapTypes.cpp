/*
 * Enters the auto-map's components under string names in three tables: the type registry passed
 * in, the global save record types and the UI actions. Tiles, notes and marker triggers also get a
 * save record here, while Map, MapDraw and MapNotes do not. The names are plain strings, so
 * renaming a C++ class does not change them.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/Registration.h"
#include "game/automap/Map.h"
#include "game/automap/MapDraw.h"
#include "game/automap/MapNote.h"
#include "game/automap/MapNotes.h"
#include "game/automap/MapTile.h"
#include "game/automap/MapTriggers.h"
#include "game/save/SaveRecordTypes.h"

namespace game {

namespace {

// Adds the type and its save record together, deriving the record's name from the type's:
// "MapPitTrigger" gives "MapPitTrigger+TriggerData".
template <class Trigger> void AddMarkerTrigger(engine::TypeRegistry& registry, const std::string& name) {
    registry.Add<Trigger>(name);
    SaveRecordTypes::Global().AddComponentRecord<Trigger>(name + "+TriggerData");
}

} // namespace

void RegisterAutomapTypes(engine::TypeRegistry& registry) {
    registry.Add<Map>("Map");
    registry.Add<MapDraw>("MapDraw");
    registry.Add<MapTile>("MapTile");
    SaveRecordTypes::Global().AddComponentRecord<MapTile>("MapTile+MapTileData");
    registry.Add<MapNote>("MapNote");
    SaveRecordTypes::Global().AddComponentRecord<MapNote>("MapNote+MapNoteData");
    registry.Add<MapNotes>("MapNotes");
    // Each action ties a name to a member function of the component given as template argument;
    // the level buttons go to Map, the rest to MapNotes.
    engine::UiActions::Register<MapNotes>("ChooseIcon", &MapNotes::ChooseIcon);
    engine::UiActions::Register<MapNotes>("NoteDone", &MapNotes::NoteDone);
    engine::UiActions::Register<MapNotes>("NoteRemove", &MapNotes::NoteRemove);
    engine::UiActions::Register<MapNotes>("NoteCancel", &MapNotes::NoteCancel);
    engine::UiActions::Register<MapNotes>("ToggleZoom", &MapNotes::ToggleZoom);
    engine::UiActions::Register<Map>("ChangeMapLevelUp", &Map::ChangeMapLevelUp);
    engine::UiActions::Register<Map>("ChangeMapLevelDown", &Map::ChangeMapLevelDown);

    // A new marker trigger belongs in this list; registry.Add alone would leave it without a save
    // record.
    AddMarkerTrigger<MapDoorTrigger>(registry, "MapDoorTrigger");
    AddMarkerTrigger<MapGateTrigger>(registry, "MapGateTrigger");
    AddMarkerTrigger<MapStairsTrigger>(registry, "MapStairsTrigger");
    AddMarkerTrigger<MapTeleportTrigger>(registry, "MapTeleportTrigger");
    AddMarkerTrigger<MapPitTrigger>(registry, "MapPitTrigger");
    AddMarkerTrigger<MapPillarTrigger>(registry, "MapPillarTrigger");
    AddMarkerTrigger<MapPPTrigger>(registry, "MapPPTrigger");
    AddMarkerTrigger<MapLavaTrigger>(registry, "MapLavaTrigger");
    AddMarkerTrigger<MapLavaPitTrigger>(registry, "MapLavaPitTrigger");
}

} // namespace game
