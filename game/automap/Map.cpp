/*
 * Places the auto-map's tiles and moves the map camera and title from level to level. A cell's
 * four wall flags become a pattern number in WallPattern, and that number selects both the texture
 * drawn at start-up and the template AddDrawMapTile places; the other Add methods go to PlaceTile
 * with a template and height of their own. The level buttons read GameManager's Level, and
 * ShowLevel writes it back together with the camera position and title. Awake publishes the
 * instance and draws the textures; Start finds the tagged objects used for placing tiles and
 * moving the camera.
 */
#include "game/automap/Map.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"
#include "game/automap/MapTile.h"
#include "game/flow/GameManager.h"
#include "game/hero/LevelTrigger.h"
#include "game/level/LevelCells.h"

#include <fmt/format.h>

namespace game {

namespace {

struct MapLevel {
    const char* title;
    engine::Vector3 cameraPosition;
};

// Indexed by level number with the forest as 0, so the order of the rows matters. Levels 1 to 5
// and 6 to 10 form two rows with steps of 150 along x, the second 150 lower in z: level 8 is third
// in its row, at x 300 and z -150.
constexpr std::array<MapLevel, Map::kLastLevel + 1> kLevels{{
    {"Forest", {-280, Map::kCameraHeight, 0}},
    {"Level 1", {0, Map::kCameraHeight, 0}},
    {"Level 2", {150, Map::kCameraHeight, 0}},
    {"Level 3", {300, Map::kCameraHeight, 0}},
    {"Level 4", {450, Map::kCameraHeight, 0}},
    {"Level 5", {600, Map::kCameraHeight, 0}},
    {"Level 6", {0, Map::kCameraHeight, -150}},
    {"Level 7", {150, Map::kCameraHeight, -150}},
    {"Level 8", {300, Map::kCameraHeight, -150}},
    {"Level 9", {450, Map::kCameraHeight, -150}},
    {"Level 10", {600, Map::kCameraHeight, -150}},
}};

// The walls of each pattern number: west, north, east, south.
constexpr std::array<std::array<bool, 4>, Map::kPatternCount> kPatternWalls{{
    {false, false, false, false},
    {false, true, false, false},
    {false, false, true, false},
    {false, false, false, true},
    {true, false, false, false},
    {false, true, false, true},
    {true, false, true, false},
    {false, true, true, false},
    {false, false, true, true},
    {true, false, false, true},
    {true, true, false, false},
    {true, false, true, true},
    {true, true, false, true},
    {true, true, true, false},
    {false, true, true, true},
}};

constexpr int kPatternPixels = 16;
constexpr int kWallPixels = 2;
constexpr engine::Color kFloorColor{0.16f, 0.2f, 0.27f, 1};
constexpr engine::Color kWallColor{0.93f, 0.86f, 0.66f, 1};

// Where a tile was asked for, for messages: the level's open cell, or what lies there instead.
std::string PlaceText(const engine::World& world, const engine::Vector3& at) {
    const engine::Result<LevelCells::Cell> cell = FindOpenCell(world, at);
    return cell ? fmt::format("cell {},{} of {}", cell->column, cell->row, cell->level->LevelName())
                : cell.error;
}

} // namespace

std::string Map::PatternTexture(int type) {
    return fmt::format("MapPattern{:02}", type);
}

void Map::MakePatternTextures(engine::TextureLibrary& textures) {
    for (int type = 0; type < kPatternCount; ++type) {
        // A picture already in the library is kept, so another Map waking in the same world draws
        // nothing twice.
        if (textures.Find(PatternTexture(type))) continue;
        engine::Texture& picture = textures.Create(PatternTexture(type), kPatternPixels, kPatternPixels);
        const auto [west, north, east, south] = kPatternWalls[type];
        for (int y = 0; y < kPatternPixels; ++y)
            for (int x = 0; x < kPatternPixels; ++x) {
                // Pixel y grows northwards, so south is the bottom edge. With 16 pixels and walls
                // 2 thick, a west wall fills x 0 and 1, an east wall x 14 and 15; where two walls
                // meet they share the corner.
                const bool wall = (west && x < kWallPixels) || (east && x >= kPatternPixels - kWallPixels) ||
                                  (south && y < kWallPixels) || (north && y >= kPatternPixels - kWallPixels);
                picture.SetPixel(x, y, wall ? kWallColor : kFloorColor);
            }
        picture.Apply();
    }
}

// Member pointers in pattern order, so a number can select a template field: entry 7 is MapTile07.
// DeclareFields and AddDrawMapTile both go through this table, which keeps the field names in the
// data and the numbers used for placing in step.
const std::array<std::string Map::*, Map::kPatternCount> Map::kPatternTiles{
    &Map::MapTile00, &Map::MapTile01, &Map::MapTile02, &Map::MapTile03, &Map::MapTile04,
    &Map::MapTile05, &Map::MapTile06, &Map::MapTile07, &Map::MapTile08, &Map::MapTile09,
    &Map::MapTile10, &Map::MapTile11, &Map::MapTile12, &Map::MapTile13, &Map::MapTile14,
};

void Map::DeclareFields(engine::FieldTable<Map>& table) {
    // The padded format matches the member names, so type 7 is declared as MapTile07.
    for (int type = 0; type < kPatternCount; ++type)
        table.Field(fmt::format("MapTile{:02}", type), kPatternTiles[type]);
    table.Field("MapTilePrefab", &Map::MapTilePrefab)
        .Field("MapTileWallPrefab", &Map::MapTileWallPrefab)
        .Field("MapTileDoorPrefab", &Map::MapTileDoorPrefab)
        .Field("MapTileStairsPrefab", &Map::MapTileStairsPrefab)
        .Field("MapTileTeleportPrefab", &Map::MapTileTeleportPrefab)
        .Field("MapTilePitPrefab", &Map::MapTilePitPrefab)
        .Field("MapTilePillarPrefab", &Map::MapTilePillarPrefab)
        .Field("MapTilePPPrefab", &Map::MapTilePPPrefab)
        .Field("MapTileLavaPrefab", &Map::MapTileLavaPrefab)
        .Field("MapTileGatePrefab", &Map::MapTileGatePrefab)
        .Field("MapTileLavaPitPrefab", &Map::MapTileLavaPitPrefab)
        .Field("Title", &Map::Title);
}

// The reverse of kPatternWalls, so the two tables must change together. West and east walls give 8
// + 2 = 10, entry 10 is 6, and row 6 of kPatternWalls has just west and east set. Four walls give
// 15, whose -1 AddDrawMapTile turns away.
int Map::WallPattern(bool west, bool north, bool east, bool south) {
    // By walls as bits: west 8, north 4, east 2, south 1.
    static constexpr std::array<int, 16> kPatterns{0, 3, 2, 8, 1, 5, 7, 14, 4, 9, 6, 11, 10, 12, 13, -1};
    return kPatterns[(west ? 8 : 0) | (north ? 4 : 0) | (east ? 2 : 0) | (south ? 1 : 0)];
}

// The gallery is answered before the table is consulted; other numbers outside 0 to 10 get an
// empty title instead of an index past kLevels.
const char* Map::LevelTitle(int level) {
    if (level == LevelTrigger::kGalleryLevel) return "Gallery";
    return level >= 0 && level <= kLastLevel ? kLevels[level].title : "";
}

// A number outside the table puts the camera above the origin, which is also level 1's place.
engine::Vector3 Map::LevelCameraPosition(int level) {
    return level >= 0 && level <= kLastLevel ? kLevels[level].cameraPosition
                                             : engine::Vector3{0, kCameraHeight, 0};
}

void Map::Awake() {
    Instance = this;
    MakePatternTextures(world().System<engine::TextureLibrary>());
    // Entering a level changes just the title through this handler; the camera moves in ShowLevel.
    LevelTrigger::levelEntered.Subscribe(this, [this](const std::string& title) { AddTitle(title); });
}

void Map::Start() {
    // Either object may be absent: ShowLevel then leaves out the camera move, and PlaceTile passes
    // on a null parent.
    mapCamera = world().FindWithTag("MapCamera");
    TmpClones = world().FindWithTag("TmpClones");
}

engine::GameObject* Map::PlaceTile(const std::string& templateName, const engine::GameObject& at,
                                   float height, const engine::Quaternion& rotation) {
    // The object's own height is ignored: a door at (30, 1, 12) gets its tile at (30, 7.91, 12).
    // The fixed heights decide what covers what from above: floor 7.8, markers 7.9, doors and
    // gates 7.91.
    const engine::Vector3 cell = at.transform().Position();
    return world().Instantiate(templateName, {cell.x, height, cell.z}, rotation, TmpClones.Get());
}

engine::GameObject* Map::AddDrawMapTile(const engine::GameObject& Hero, int type) {
    // This has to precede the table lookup below, which would otherwise index out of bounds.
    // WallPattern's -1 gets a wording of its own because it describes a real cell, not a bad
    // number.
    if (type < 0 || type >= kPatternCount) {
        const std::string wrong = type == -1 ? std::string("walls on all four sides, which no tile shows")
                                             : fmt::format("pattern {} is none of the tiles 0 to 14", type);
        engine::Log::Errorf("No map tile for \"{}\" ({}): {}", Hero.Name(),
                            PlaceText(world(), Hero.transform().Position()), wrong);
        return nullptr;
    }
    // Tile templates lie unrotated, so the floor tile's rotation is the identity.
    return PlaceTile(this->*kPatternTiles[type], Hero, kPatternHeight, engine::Identity());
}

// Doors, gates and the special-cell markers below go through PlaceMarker, which hands on the
// object's rotation so the tile turns with it.
engine::GameObject* Map::AddDoorTile(const engine::GameObject& Door) {
    return PlaceMarker(MapTileDoorPrefab, Door, kDoorHeight);
}
engine::GameObject* Map::AddGateTile(const engine::GameObject& Gate) {
    return PlaceMarker(MapTileGatePrefab, Gate, kDoorHeight);
}
engine::GameObject* Map::AddStairsTile(const engine::GameObject& Stairs) {
    return PlaceMarker(MapTileStairsPrefab, Stairs, kMarkerHeight);
}
engine::GameObject* Map::AddTeleportTile(const engine::GameObject& Teleport) {
    return PlaceMarker(MapTileTeleportPrefab, Teleport, kMarkerHeight);
}
engine::GameObject* Map::AddPitTile(const engine::GameObject& Pit) {
    return PlaceMarker(MapTilePitPrefab, Pit, kMarkerHeight);
}
engine::GameObject* Map::AddPillarTile(const engine::GameObject& Pillar) {
    return PlaceMarker(MapTilePillarPrefab, Pillar, kMarkerHeight);
}
engine::GameObject* Map::AddPPTile(const engine::GameObject& PP) {
    return PlaceMarker(MapTilePPPrefab, PP, kMarkerHeight);
}
engine::GameObject* Map::AddLavaTile(const engine::GameObject& Lava) {
    return PlaceMarker(MapTileLavaPrefab, Lava, kMarkerHeight);
}
engine::GameObject* Map::AddLavaPitTile(const engine::GameObject& LavaPit) {
    return PlaceMarker(MapTileLavaPitPrefab, LavaPit, kMarkerHeight);
}
// Unlike the markers above, this tile and the wall tile ignore the object's rotation, though they
// lie at marker height.
engine::GameObject* Map::AddTile(const engine::GameObject& Hero) {
    return PlaceTile(MapTilePrefab, Hero, kMarkerHeight, engine::Identity());
}
engine::GameObject* Map::AddWallTile(const engine::GameObject& Hero) {
    return PlaceTile(MapTileWallPrefab, Hero, kMarkerHeight, engine::Identity());
}

void Map::AddTitle(const std::string& title) {
    if (Title) Title->text = title;
}

void Map::ChangeMapLevelUp() {
    if (!GameManager::Instance) return;
    const int level = GameManager::Instance->Level;
    // Up means a smaller number: 3 goes to 2, and 1 to the forest. At the forest, or with a Level
    // outside the table, nothing changes.
    if (level >= 1 && level <= kLastLevel) ShowLevel(level - 1);
}

void Map::ChangeMapLevelDown() {
    if (!GameManager::Instance) return;
    const int level = GameManager::Instance->Level;
    // The upper bound is exclusive because level + 1 must exist: 9 goes to 10, and 10 stays.
    if (level >= 0 && level < kLastLevel) ShowLevel(level + 1);
}

engine::Vector3 Map::LevelCentre(int level) const {
    // The first trigger found with this number decides; its height is replaced by the camera's.
    for (const LevelTrigger* trigger : world().FindObjectsOfType<LevelTrigger>())
        if (trigger->Level == level) {
            const engine::Vector3 at = trigger->transform().Position();
            return {at.x, kCameraHeight, at.z};
        }
    return LevelCameraPosition(level);
}

void Map::ShowLevel(int level) {
    // The instance is used unchecked, so callers must test it first, as both button handlers do.
    // Storing the level makes the next press count from the one now shown.
    GameManager::Instance->Level = level;
    if (mapCamera) mapCamera->transform().SetPosition(LevelCentre(level));
    AddTitle(LevelTitle(level));
}

void MapTile::HangBelowMapTiles() {
    // A tile that already has a parent, such as one PlaceTile hung below TmpClones, stays where it
    // is.
    if (gameObject().Parent()) return;
    engine::GameObject* tiles = Map::Instance ? Map::Instance->TmpClones.Get() : nullptr;
    // Map fills its TmpClones in Start, so a tile that comes earlier, or without a Map, looks up
    // the tag itself. If that fails too, the tile remains at the root.
    if (!tiles) tiles = world().FindWithTag("TmpClones");
    if (tiles) gameObject().SetParent(tiles);
}

int Map::TileCount(const engine::World& world) {
    return static_cast<int>(world.FindObjectsOfType<MapTile>().size());
}

} // namespace game
