/*
 * Runs the one-time reaction of the map marker volumes. On entry the shared base sets the flag,
 * lets the concrete trigger place its marker on the map, switches the collider off and then calls
 * DrawWalls, which does nothing for door, gate and stairs and casts four rays for the others.
 * After a load, a record marked as triggered leads to SwitchOff, so a spent volume stays spent.
 */
#include "game/automap/MapTriggers.h"

#include "game/automap/Map.h"
#include "game/automap/MapDraw.h"
#include "game/condition/OneShotVolume.h"

namespace game {

void MapMarkerTrigger::TriggerEnter(engine::Collider&) {
    if (triggered) return;
    triggered = true;
    if (Map::Instance) PlaceMarker(*Map::Instance);
    SwitchOffVolume(*this);
    DrawWalls();
}

void MapWallMarkerTrigger::RayCastCheck() {
    const engine::Transform& place = transform();
    // Sides follow the object's own axes, unlike the fixed ones in MapDraw. An object laid so that
    // its up axis points to world -Z casts its -Up ray along {0, 0, 1}, the north of MapDraw.
    west = CheckObsticle(castDistance, -place.Right());
    north = CheckObsticle(castDistance, -place.Up());
    east = CheckObsticle(castDistance, place.Right());
    south = CheckObsticle(castDistance, place.Up());
    if (Map::Instance)
        Map::Instance->AddDrawMapTile(gameObject(), Map::WallPattern(west, north, east, south));
}

bool MapWallMarkerTrigger::CheckObsticle(float Distance, const engine::Vector3& direction) {
    return WallOnSide(world(), transform().Position(), direction, Distance);
}

template <class Self, class Base> void MapTriggerOf<Self, Base>::SwitchOff() {
    SwitchOffVolume(*this);
}

// SwitchOff is defined in this source file and not in the header, so a new trigger type needs its
// own line here to link.
template class MapTriggerOf<MapDoorTrigger, MapMarkerTrigger>;
template class MapTriggerOf<MapGateTrigger, MapMarkerTrigger>;
template class MapTriggerOf<MapStairsTrigger, MapMarkerTrigger>;
template class MapTriggerOf<MapTeleportTrigger, MapWallMarkerTrigger>;
template class MapTriggerOf<MapPitTrigger, MapWallMarkerTrigger>;
template class MapTriggerOf<MapPillarTrigger, MapWallMarkerTrigger>;
template class MapTriggerOf<MapPPTrigger, MapWallMarkerTrigger>;
template class MapTriggerOf<MapLavaTrigger, MapWallMarkerTrigger>;
template class MapTriggerOf<MapLavaPitTrigger, MapWallMarkerTrigger>;

void MapDoorTrigger::PlaceMarker(Map& map) {
    map.AddDoorTile(gameObject());
}
void MapGateTrigger::PlaceMarker(Map& map) {
    map.AddGateTile(gameObject());
}
void MapStairsTrigger::PlaceMarker(Map& map) {
    map.AddStairsTile(gameObject());
}
void MapTeleportTrigger::PlaceMarker(Map& map) {
    map.AddTeleportTile(gameObject());
}
void MapPitTrigger::PlaceMarker(Map& map) {
    map.AddPitTile(gameObject());
}
void MapPillarTrigger::PlaceMarker(Map& map) {
    map.AddPillarTile(gameObject());
}
void MapPPTrigger::PlaceMarker(Map& map) {
    map.AddPPTile(gameObject());
}
void MapLavaTrigger::PlaceMarker(Map& map) {
    map.AddLavaTile(gameObject());
}
void MapLavaPitTrigger::PlaceMarker(Map& map) {
    map.AddLavaPitTile(gameObject());
}

} // namespace game
