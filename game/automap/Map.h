#pragma once
// The auto-map: tile objects in a layer high above the dungeon, seen from above by the map
// camera, which draws them into the picture on the map page. Cells get a tile showing their walls
// (drawn by MapDraw and the marker triggers); special cells get a marker above it, doors and
// gates above everything. Tiles hang below the object tagged "TmpClones" and are saved by their
// MapTile. The map shows one level at a time (GameManager.Level) with its title, which a level's
// doorway gives as the hero enters (LevelTrigger::levelEntered). The map camera shows the
// 36 x 36 cells around the level's middle: the square each level owns in the plan (levels lie
// 150 units apart) less a few units, so each level is seen whole and alone.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace engine {
class TextureLibrary;
}

namespace game {

class Map : public engine::Component {
public:
    static constexpr float kPatternHeight = 7.8f;
    static constexpr float kMarkerHeight = 7.9f;
    static constexpr float kDoorHeight = 7.91f;
    static constexpr int kPatternCount = 15;
    static constexpr int kLastLevel = 10;
    static constexpr float kCameraHeight = 20;

    static inline engine::Ref<Map> Instance;

    // The wall-pattern tiles by pattern number (WallPattern below).
    std::string MapTile00;
    std::string MapTile01;
    std::string MapTile02;
    std::string MapTile03;
    std::string MapTile04;
    std::string MapTile05;
    std::string MapTile06;
    std::string MapTile07;
    std::string MapTile08;
    std::string MapTile09;
    std::string MapTile10;
    std::string MapTile11;
    std::string MapTile12;
    std::string MapTile13;
    std::string MapTile14;
    std::string MapTilePrefab;
    std::string MapTileWallPrefab;
    std::string MapTileDoorPrefab;
    std::string MapTileStairsPrefab;
    std::string MapTileTeleportPrefab;
    std::string MapTilePitPrefab;
    std::string MapTilePillarPrefab;
    std::string MapTilePPPrefab;
    std::string MapTileLavaPrefab;
    std::string MapTileGatePrefab;
    std::string MapTileLavaPitPrefab;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::GameObject> mapCamera;
    engine::Ref<engine::GameObject> TmpClones;

    static void DeclareFields(engine::FieldTable<Map>& table);

    // The pattern number of a cell with these walls, or -1 for a cell walled on all four sides.
    static int WallPattern(bool west, bool north, bool east, bool south);
    static const char* LevelTitle(int level);
    // The picture of a wall pattern (floor and its walls, north up), a texture of the world's:
    // each pattern tile is one square showing it.
    static std::string PatternTexture(int type);
    static void MakePatternTextures(engine::TextureLibrary& textures);
    static engine::Vector3 LevelCameraPosition(int level);
    // Where the map camera stands to show `level`: over the scene's level trigger of that level
    // (the trigger stands in the middle of its level and puts the camera there too), else at the
    // level's place in the plan above.
    engine::Vector3 LevelCentre(int level) const;

    // Each returns the tile made, or null. A pattern outside 0..14 places nothing and logs the
    // object, its cell and the pattern.
    engine::GameObject* AddDrawMapTile(const engine::GameObject& Hero, int type);
    engine::GameObject* AddDoorTile(const engine::GameObject& Door);
    engine::GameObject* AddGateTile(const engine::GameObject& Gate);
    engine::GameObject* AddStairsTile(const engine::GameObject& Stairs);
    engine::GameObject* AddTeleportTile(const engine::GameObject& Teleport);
    engine::GameObject* AddPitTile(const engine::GameObject& Pit);
    engine::GameObject* AddPillarTile(const engine::GameObject& Pillar);
    engine::GameObject* AddPPTile(const engine::GameObject& PP);
    engine::GameObject* AddLavaTile(const engine::GameObject& Lava);
    engine::GameObject* AddLavaPitTile(const engine::GameObject& LavaPit);
    engine::GameObject* AddTile(const engine::GameObject& Hero);
    engine::GameObject* AddWallTile(const engine::GameObject& Hero);
    void AddTitle(const std::string& title);

    // The map page's level buttons: up towards the forest, down towards level 10.
    void ChangeMapLevelUp();
    void ChangeMapLevelDown();

    // Every tile placed, in all levels.
    static int TileCount(const engine::World& world);

    void Awake() override;
    void Start() override;

private:
    static const std::array<std::string Map::*, kPatternCount> kPatternTiles;
    // A tile of `templateName` at the x and z of `at`, at `height`, below TmpClones.
    engine::GameObject* PlaceTile(const std::string& templateName, const engine::GameObject& at, float height,
                                  const engine::Quaternion& rotation);
    engine::GameObject* PlaceMarker(const std::string& templateName, const engine::GameObject& at,
                                    float height) {
        return PlaceTile(templateName, at, height, at.transform().Rotation());
    }
    void ShowLevel(int level);
};

} // namespace game
