#pragma once
// The map marker triggers: invisible volumes on special cells that put the cell's marker on the
// auto-map the first time the hero steps in, then switch themselves off. Six of them also draw
// the cell's wall pattern, testing walls along their own left, down, right and up, which the
// level lays out to point west, north, east and south. Each keeps `triggered` in its own record.

#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"
#include "game/triggers/CollidableHero.h"

namespace game {

class Map;

class MapMarkerTrigger : public CollidableHero, public ISaveable {
public:
    bool triggered = false;

    void TriggerEnter(engine::Collider& other) override;

protected:
    virtual void PlaceMarker(Map& map) = 0;
    virtual void DrawWalls() {}
};

class MapWallMarkerTrigger : public MapMarkerTrigger {
public:
    bool west = false;
    bool north = false;
    bool east = false;
    bool south = false;
    float castDistance = 4;

    void RayCastCheck();
    bool CheckObsticle(float Distance, const engine::Vector3& direction);

protected:
    void DrawWalls() override { RayCastCheck(); }
};

// What every member declares alike: its fields and its own TriggerData record.
template <class Self, class Base> class MapTriggerOf : public Base {
public:
    struct TriggerData {
        bool triggered = false;
    };

    static void DeclareFields(engine::FieldTable<Self>& table) {
        table.Field("triggered", &MapMarkerTrigger::triggered);
        if constexpr (std::is_base_of_v<MapWallMarkerTrigger, Base>)
            table.Field("castDistance", &MapWallMarkerTrigger::castDistance);
    }
    static void BindSaveFields(SaveBinding<Self, TriggerData>& bind) {
        bind.Field("triggered", &TriggerData::triggered, &MapMarkerTrigger::triggered)
            .AfterLoad([](Self& trigger) {
                if (trigger.triggered) trigger.SwitchOff();
            });
    }

    void SwitchOff();
};

class MapDoorTrigger final : public MapTriggerOf<MapDoorTrigger, MapMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapGateTrigger final : public MapTriggerOf<MapGateTrigger, MapMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapStairsTrigger final : public MapTriggerOf<MapStairsTrigger, MapMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapTeleportTrigger final : public MapTriggerOf<MapTeleportTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapPitTrigger final : public MapTriggerOf<MapPitTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapPillarTrigger final : public MapTriggerOf<MapPillarTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapPPTrigger final : public MapTriggerOf<MapPPTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapLavaTrigger final : public MapTriggerOf<MapLavaTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};
class MapLavaPitTrigger final : public MapTriggerOf<MapLavaPitTrigger, MapWallMarkerTrigger> {
    void PlaceMarker(Map& map) override;
};

} // namespace game
