#pragma once
// The saveable part of every map tile: its record is empty, but its presence makes a save keep
// the tile's object with its template and place, so a load draws the map again.

#include "engine/core/Component.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"

namespace game {

class MapTile : public engine::Component, public ISaveable {
public:
    struct MapTileData {};

    static void BindSaveFields(SaveBinding<MapTile, MapTileData>& bind) {
        bind.AfterLoad([](MapTile& tile) { tile.HangBelowMapTiles(); });
    }

private:
    // A load re-creates the tile at the root of the scene; it belongs below the map's tiles.
    void HangBelowMapTiles();
};

} // namespace game
