/*
 * Draws the hero's cell on the auto-map whenever the controller announces a map check.
 * CheckMapTile first passes over cells that are covered or closed, then casts a ray to each side
 * and sends the four answers through Map::WallPattern to Map::AddDrawMapTile.
 */
#include "game/automap/MapDraw.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/automap/Map.h"
#include "game/hero/GridCrawlerController.h"
#include "game/level/LevelCells.h"

namespace game {

bool WallOnSide(engine::World& world, const engine::Vector3& origin, const engine::Vector3& direction,
                float distance) {
    engine::RaycastHit hit;
    return world.System<engine::Physics>().Raycast(origin, direction, distance, hit,
                                                   engine::kDefaultRaycastLayers) &&
           hit.Tag() == "Wall";
}

namespace {

// Whether a level has the point as a wall or solid rock and none as an open cell: only NOCLIP
// takes the hero there, and the map has nothing to show for it.
bool OnClosedCell(const engine::World& world, const engine::Vector3& point) {
    bool closed = false;
    for (const LevelCells* level : world.FindObjectsOfType<LevelCells>())
        if (const std::optional<LevelCells::Cell> cell = level->NearestCell(point)) {
            // One level with an open cell here outweighs others that have it closed. If no level
            // knows the point, the result is false and the cell is still drawn.
            if (cell->kind == LevelCells::kOpen) return false;
            closed = true;
        }
    return closed;
}

} // namespace

void MapDraw::Awake() {
    GridCrawlerController::mapTileChecked.Subscribe(this, [this](const engine::Vector3&) { CheckMapTile(); });
}

void MapDraw::CheckMapTile() {
    transform().SetRotation(engine::Identity());
    auto& physics = world().System<engine::Physics>();
    // The rays must meet colliders where the transforms now stand, so this comes before the first
    // cast.
    physics.SyncTransforms();
    const engine::Vector3 point = transform().Position();
    engine::RaycastHit above;
    // From height 2 the ray reaches 8 and meets a tile at 7.8; from height 1 it would end at 7,
    // below it.
    if (physics.Raycast(point, {0, 1, 0}, kUpReach, above, engine::kDefaultRaycastLayers)) return;
    if (OnClosedCell(world(), point)) return;
    west = WallOnSide(world(), point, {-1, 0, 0}, castDistance);
    north = WallOnSide(world(), point, {0, 0, 1}, castDistance);
    east = WallOnSide(world(), point, {1, 0, 0}, castDistance);
    south = WallOnSide(world(), point, {0, 0, -1}, castDistance);
    if (Map::Instance)
        Map::Instance->AddDrawMapTile(gameObject(), Map::WallPattern(west, north, east, south));
}

} // namespace game
