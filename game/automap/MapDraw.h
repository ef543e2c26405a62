#pragma once
// The hero's map pen: a point that moves with the hero and draws the cell he stands on as a
// wall-pattern tile, unless a tile is already above it. It draws whenever the hero's controller
// checks the map (its start-up, the end of a step) and when a trigger that moved the hero asks.
// A wall or solid-rock cell of a level (where only NOCLIP takes him) is not drawn.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class MapDraw : public engine::Component {
public:
    // A tile above the point within this reach means the cell is drawn already.
    static constexpr float kUpReach = 6;

    bool west = false;
    bool north = false;
    bool east = false;
    bool south = false;
    float castDistance = 0;

    static void DeclareFields(engine::FieldTable<MapDraw>& table) {
        table.Field("castDistance", &MapDraw::castDistance);
    }

    void CheckMapTile();

    void Awake() override;
};

// A side's ray from `origin`: true when its first hit within `distance` is tagged "Wall".
bool WallOnSide(engine::World& world, const engine::Vector3& origin, const engine::Vector3& direction,
                float distance);

} // namespace game
