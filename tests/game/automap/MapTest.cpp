// The auto-map: a cell's walls become one of fifteen pattern tiles, drawn once however often the
// cell is checked; marker triggers put their marker over the pattern (doors and gates over
// everything) once, and stay spent after a load; the level buttons walk the levels' table.

#include "game/automap/Map.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/automap/MapDraw.h"
#include "game/automap/MapTile.h"
#include "game/automap/MapTriggers.h"
#include "game/flow/GameManager.h"
#include "game/hero/LevelTrigger.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecord.h"
#include "tests/game/support/GameWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace engine;
using game::Map;
using game::MapDraw;
using game::MapTile;

namespace {

// Walls around the cell at the origin, named by the sides they close: "WN" walls west and north.
std::string WallsAround(std::string_view sides, float cellX = 0) {
    // Each wall is written with a leading comma, so the result can only follow an object already
    // in the list; no sides give an empty string, which adds nothing. Any letter but W, N and E
    // counts as south.
    std::string objects;
    for (char side : sides) {
        const Vector3 at = side == 'W'   ? Vector3{-4, 0, 0}
                           : side == 'N' ? Vector3{0, 0, 4}
                           : side == 'E' ? Vector3{4, 0, 0}
                                         : Vector3{0, 0, -4};
        // Cells are 4 units apart, so a wall takes the place of the neighbouring cell: "E" with a
        // `cellX` of 4 puts it at x = 8.
        objects += fmt::format(R"(, {{"template": "Wall", "position": [{}, 0, {}]}})", at.x + cellX, at.z);
    }
    return objects;
}

// A game world with the least a map test needs, plus ways to look at the tiles placed. LoadMap has
// to succeed before the other helpers are of use, which is why the tests assert on it.
class MapWorld : public testing_support::GameWorld {
public:
    // The map's machinery, its page, a map pen at the origin cell and `extraObjects`.
    bool LoadMap(const std::string& extraObjects = "") {
        // The doubled braces are fmt's way of writing one brace. `extraObjects` lands right after
        // the last object, so it must be empty or begin with a comma.
        const std::string scene = fmt::format(R"({{"objects": [
            {{"name": "Game Manager", "components": [{{"type": "GameManager"}}]}},
            {{"template": "Automap"}},
            {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [{{"template": "MapView"}}]}},
            {{"name": "Pen", "position": [0, 1.6, 0], "components": [{{"type": "MapDraw", "castDistance": 3}}]}}
            {}]}})",
                                              extraObjects);
        if (!Load("Map", scene)) return false;
        Frames(1);
        return true;
    }
    // Looks the pen up afresh on each call, so it stays right after a second LoadMap; there is no
    // check for a scene without one.
    MapDraw& Pen() { return *world().Find("Pen")->GetComponent<MapDraw>(); }
    // Finds patterns and markers alike, since both carry a MapTile. Tests that index the list rely
    // on the tiles coming in the order they were placed.
    std::vector<GameObject*> Tiles() {
        std::vector<GameObject*> tiles;
        for (MapTile* tile : world().FindObjectsOfType<MapTile>())
            tiles.push_back(&tile->gameObject());
        return tiles;
    }
    // Each tile's name and place, in order of name and place.
    std::vector<std::tuple<std::string, float, float, float>> Placed() {
        // Sorting makes two lists comparable even if a load brings the tiles back in another order
        // than they were drawn.
        std::vector<std::tuple<std::string, float, float, float>> placed;
        for (GameObject* tile : Tiles()) {
            const Vector3 at = tile->transform().Position();
            placed.emplace_back(tile->Name(), at.x, at.y, at.z);
        }
        std::sort(placed.begin(), placed.end());
        return placed;
    }
    // The one tile placed, or null when there is not exactly one.
    GameObject* OnlyTile() {
        // Null stands for several tiles as well as for none, so a test for non-null also catches a
        // cell drawn twice.
        const auto tiles = Tiles();
        return tiles.size() == 1 ? tiles.front() : nullptr;
    }
};

TEST(MapPatternTest, EveryCellShapeDrawsItsPatternTileAtThePatternHeight) {
    struct Case {
        std::string_view walls;
        int pattern;
    };
    // Four sides give sixteen shapes, and all but the fully closed one are here. 0 is open all
    // round, 1 to 4 have one wall, 5 and 6 two facing walls, 7 to 10 a corner, and 11 to 14 three
    // walls, open to the north, east, south and west in that order.
    const Case cases[] = {{"", 0},    {"N", 1},    {"E", 2},    {"S", 3},    {"W", 4},
                          {"NS", 5},  {"WE", 6},   {"NE", 7},   {"ES", 8},   {"SW", 9},
                          {"WN", 10}, {"WES", 11}, {"WNS", 12}, {"WNE", 13}, {"NES", 14}};
    for (const Case& shape : cases) {
        SCOPED_TRACE(fmt::format("walls \"{}\"", shape.walls));
        // A new world for each shape, since the origin cell would otherwise count as drawn from
        // the second shape on.
        MapWorld world;
        ASSERT_TRUE(world.LoadMap(WallsAround(shape.walls)));
        world.Pen().CheckMapTile();
        GameObject* tile = world.OnlyTile();
        ASSERT_NE(tile, nullptr);
        // The number is padded to two digits: walls "S" give pattern 3, so "MapTile03(Clone)".
        EXPECT_EQ(tile->Name(), fmt::format("MapTile{:02}(Clone)", shape.pattern));
        EXPECT_EQ(tile->transform().Position(), (Vector3{0, Map::kPatternHeight, 0}));
        EXPECT_EQ(tile->transform().Parent(), &world->FindWithTag("TmpClones")->transform());
    }
}

TEST(MapPatternTest, OnlyWallsCloseASideAndACellWalledAllRoundDrawsNothing) {
    {
        // A barrel to the north and a wall to the south: only the wall counts.
        MapWorld world;
        // If the barrel counted as a wall, the cell would be closed north and south and draw
        // pattern 5 instead of 3.
        ASSERT_TRUE(world.LoadMap(R"(, {"template": "Obstacle", "position": [0, 0, 4]})" + WallsAround("S")));
        world.Pen().CheckMapTile();
        ASSERT_NE(world.OnlyTile(), nullptr);
        EXPECT_EQ(world.OnlyTile()->Name(), "MapTile03(Clone)");
    }
    {
        MapWorld world;
        ASSERT_TRUE(world.LoadMap(WallsAround("WNES")));
        world.Pen().CheckMapTile();
        EXPECT_TRUE(world.Tiles().empty());
    }
}

TEST(MapPatternTest, ACellWalledAllRoundIsReportedWithItsPenAndCellUnlessALevelHasItClosed) {
    // The pen's cell is the middle of a 3 x 3 level whose middle cell is `middle`; without a
    // level the pen stands off every level.
    struct Case {
        std::string_view name;
        std::string level;
        std::string logged; // "" for nothing logged
    };
    // The rows start at (-4, 0, -4) with cells 4 units apart, so column 1, row 1 falls on the
    // origin, right under the pen.
    const auto levelAround = [](char middle) {
        return fmt::format(
            R"(, {{"name": "Test Level", "children": [{{"name": "Cells", "position": [-4, 0, -4],
            "components": [{{"type": "LevelCells", "rows": ["###", "#{}#", "###"]}}]}}]}})",
            middle);
    };
    // The same four walls are an error or not depending on the cell: an open one is reported by
    // level and cell, a spot off every level by its coordinates, and a closed one is passed over
    // in silence. In none of them is a tile placed.
    const Case cases[] = {
        {"an open cell walled all round", levelAround('.'),
         "No map tile for \"Pen\" (cell 1,1 of Test Level): walls on all four sides, which no tile shows"},
        {"off every level", "",
         "No map tile for \"Pen\" ((0, 0) is off every level): walls on all four sides"},
        {"a wall cell, where only NOCLIP goes", levelAround('#'), ""},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(place.name);
        MapWorld world;
        ASSERT_TRUE(world.LoadMap(WallsAround("WNES") + place.level));
        // Cleared after the load, so that only what CheckMapTile logs is counted.
        Log::Clear();
        world.Pen().CheckMapTile();
        EXPECT_TRUE(world.Tiles().empty());
        if (place.logged.empty())
            EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
        else
            EXPECT_TRUE(Log::Contains(LogLevel::Error, place.logged))
                << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    }
}

TEST(MapPatternTest, APatternNumberNoTileHasIsReportedAndPlacesNothing) {
    MapWorld world;
    ASSERT_TRUE(world.LoadMap());
    // One number below the range and the first one past its end. Each must give null and an error
    // that names the number, with no tile left behind.
    for (int pattern : {-2, Map::kPatternCount}) {
        Log::Clear();
        EXPECT_EQ(Map::Instance->AddDrawMapTile(*world->Find("Pen"), pattern), nullptr);
        EXPECT_TRUE(
            Log::Contains(LogLevel::Error, fmt::format("pattern {} is none of the tiles 0 to 14", pattern)));
    }
    EXPECT_TRUE(world.Tiles().empty());
}

TEST(MapDrawTest, ACellIsDrawnOnceHoweverOftenItIsChecked) {
    MapWorld world;
    // Two neighbouring cells of the same shape, so the second tile can only come from the cell
    // being a different one, not from a different pattern.
    ASSERT_TRUE(world.LoadMap(WallsAround("NS") + WallsAround("NS", 4)));
    world.Pen().CheckMapTile();
    // Checked again with no frame in between: the cell must count as drawn at once, not only from
    // the next update.
    world.Pen().CheckMapTile();
    world.Frames(1);
    world.Pen().CheckMapTile();
    EXPECT_EQ(world.Tiles().size(), 1u);
    world.Pen().transform().SetPosition({4, 1.6f, 0});
    world.Pen().CheckMapTile();
    // Going back to the first cell shows that every drawn cell is remembered, not just the last
    // one.
    world.Pen().transform().SetPosition({0, 1.6f, 0});
    world.Pen().CheckMapTile();
    EXPECT_EQ(world.Tiles().size(), 2u);
}

TEST(MapDrawTest, TheHeroDrawsHisCellHalfASecondAfterStartAndEveryCellHeStepsOn) {
    MapWorld world;
    // A corridor running east from the origin; the hero faces east.
    std::string corridor;
    // Three cells walled north and south. The extra wall at x = -4 closes the first one to the
    // west, so it draws 12 (west, north, south) while the next draws the plain corridor, 5.
    for (float cellX : {0.0f, 4.0f, 8.0f})
        corridor += WallsAround("NS", cellX);
    ASSERT_TRUE(world.LoadMap(
        R"(, {"template": "Hero", "position": [0, 0, 0], "rotation": [0, 90, 0]}, {"template": "Wall", "position": [-4, 0, 0]})" +
        corridor));
    // The two waits lie on either side of the half second: nothing yet at 0.4, and the tile there
    // by 0.6.
    world.Seconds(0.4);
    EXPECT_TRUE(world.Tiles().empty());
    world.Seconds(0.2);
    ASSERT_NE(world.OnlyTile(), nullptr);
    EXPECT_EQ(world.OnlyTile()->Name(), "MapTile12(Clone)");
    world.Input().PressKey("s");
    world.Frames(1);
    world.Input().ReleaseKey("s");
    // The step is still under way at this point. The hero's new cell is drawn within the 0.2
    // seconds that follow.
    world.Seconds(0.3);
    EXPECT_EQ(world.Tiles().size(), 1u) << "drawn when the step ends, not before";
    world.Seconds(0.2);
    ASSERT_EQ(world.Tiles().size(), 2u);
    // Compared with a small tolerance because the hero walked here, and moving in small steps need
    // not end on exactly 4.
    EXPECT_LT(glm::distance(world.Tiles().back()->transform().Position(), Vector3{4, Map::kPatternHeight, 0}),
              1e-4f);
    EXPECT_EQ(world.Tiles().back()->Name(), "MapTile05(Clone)");
}

// The marker triggers lie turned so that their down points north (their up south).
constexpr const char* kTurnedDown = "[270, 0, 0]";

TEST(MapMarkerTest, AMarkerLiesOverItsCellsPatternAndADoorOverEverythingEachPlacedOnce) {
    MapWorld world;
    ASSERT_TRUE(world.LoadMap(
        fmt::format(
            R"(, {{"template": "MapPitTrigger", "name": "Pit", "position": [0, 0, 0], "rotation": {}}},
           {{"template": "MapDoorTrigger", "name": "Door", "position": [8, 0, 0], "rotation": [0, 90, 0]}},
           {{"template": "Hero", "name": "Hero", "position": [0, 0, -20]}})",
            kTurnedDown) +
        WallsAround("WE")));
    // The hero starts 20 units south, clear of both triggers, so that moving him in is what sets
    // them off.
    GameObject& hero = *world->Find("Hero");
    hero.transform().SetPosition({0, 0, 0});
    world.Frames(2);
    auto tiles = world.Tiles();
    // Entering the pit's cell places two tiles, the marker first and then the pattern beneath it.
    // The order matters to the indexes below.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->Name(), "MapTilePit(Clone)");
    EXPECT_EQ(tiles[0]->transform().Position(), (Vector3{0, Map::kMarkerHeight, 0}));
    EXPECT_EQ(tiles[1]->Name(), "MapTile06(Clone)")
        << "west and east walls, seen along the trigger's own axes";
    EXPECT_EQ(tiles[1]->transform().Position(), (Vector3{0, Map::kPatternHeight, 0}));
    // A spent trigger switches its collider off, so walking in again cannot set it off.
    EXPECT_FALSE(world->Find("Pit")->GetComponent<Collider>()->Enabled());

    // The pattern was drawn by the trigger, not by this pen, so what counts as drawn has to be
    // shared between them.
    world.Pen().CheckMapTile();
    EXPECT_EQ(world.Tiles().size(), 2u) << "the hero's pen finds the cell drawn";

    hero.transform().SetPosition({0, 0, -20});
    world.Frames(2);
    hero.transform().SetPosition({0, 0, 0});
    world.Frames(2);
    EXPECT_EQ(world.Tiles().size(), 2u) << "a spent trigger places nothing";

    hero.transform().SetPosition({8, 0, 0});
    world.Frames(2);
    tiles = world.Tiles();
    // One more tile, not two: a door places its marker without a pattern, where the pit placed
    // both.
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[2]->Name(), "MapTileDoor(Clone)");
    EXPECT_EQ(tiles[2]->transform().Position(), (Vector3{8, Map::kDoorHeight, 0}));
    EXPECT_GT(Map::kDoorHeight, Map::kMarkerHeight);
    // The pen must also take the door's cell as drawn, though no pattern lies there.
    world.Pen().transform().SetPosition({8, 1.6f, 0});
    world.Pen().CheckMapTile();
    EXPECT_EQ(world.Tiles().size(), 3u) << "no pattern under a door's marker";
}

TEST(MapMarkerTest, EveryMarkerTriggerPlacesItsOwnMarkerAndASpentOneStaysOffAfterALoad) {
    // Each trigger template with the marker it must place. A new kind of marker trigger needs a
    // row here to be covered.
    const std::pair<const char*, const char*> kinds[] = {
        {"MapDoorTrigger", "MapTileDoor"},      {"MapGateTrigger", "MapTileGate"},
        {"MapStairsTrigger", "MapTileStairs"},  {"MapTeleportTrigger", "MapTileTeleport"},
        {"MapPitTrigger", "MapTilePit"},        {"MapPillarTrigger", "MapTilePillar"},
        {"MapPPTrigger", "MapTilePP"},          {"MapLavaTrigger", "MapTileLava"},
        {"MapLavaPitTrigger", "MapTileLavaPit"}};
    for (const auto& [trigger, marker] : kinds) {
        SCOPED_TRACE(trigger);
        MapWorld world;
        ASSERT_TRUE(world.LoadMap(fmt::format(
            R"(, {{"template": "{}", "name": "Trigger", "position": [0, 0, 0], "rotation": {}}},
               {{"template": "Hero", "position": [0, 0, 0]}})",
            trigger, kTurnedDown)));
        world.Frames(2);
        const auto tiles = world.Tiles();
        ASSERT_FALSE(tiles.empty());
        // The marker is placed before any pattern, so it is the first tile even where the cell
        // gets both.
        EXPECT_EQ(tiles.front()->Name(), std::string(marker) + "(Clone)");

        // A cast across from the component to the save interface; it gives null if the trigger
        // does not implement it, hence the assert before use.
        auto* saveable =
            dynamic_cast<game::ISaveable*>(world->Find("Trigger")->GetComponent<game::MapMarkerTrigger>());
        ASSERT_NE(saveable, nullptr);
        const game::SaveRecord record = saveable->SaveState();
        // This second scene has no hero, so only LoadState can spend the trigger.
        MapWorld fresh;
        ASSERT_TRUE(fresh.LoadMap(
            fmt::format(R"(, {{"template": "{}", "name": "Trigger", "position": [0, 0, 0], "rotation": {}}})",
                        trigger, kTurnedDown)));
        GameObject& armed = *fresh->Find("Trigger");
        dynamic_cast<game::ISaveable*>(armed.GetComponent<game::MapMarkerTrigger>())->LoadState(record);
        EXPECT_TRUE(armed.GetComponent<game::MapMarkerTrigger>()->triggered);
        // The flag alone is not enough: the load must switch the collider off too, as setting off
        // the trigger did.
        EXPECT_FALSE(armed.GetComponent<Collider>()->Enabled());
    }
}

// A continue starts from the scene as a new game has it, so every tile must come back from the
// save, and a cell drawn before the save must not be drawn a second time after it.
TEST(MapSaveTest, EveryTileComesBackInPlaceAfterALoadAndItsCellIsNotDrawnAgain) {
    // A static setting, so it is fixed before the save is written and holds for the load that
    // reads it back.
    game::SaveLoadSystem::encrypt = false;
    MapWorld world;
    const std::string scene = R"(, {"name": "Save Load System", "components": [{"type": "SaveLoadSystem"}]})" +
                              WallsAround("NS") + WallsAround("NS", 4);
    ASSERT_TRUE(world.LoadMap(scene));
    world.Pen().CheckMapTile();
    world.Pen().transform().SetPosition({4, 1.6f, 0});
    world.Pen().CheckMapTile();
    // The pen still stands at x = 4, so the door tile goes over a cell that already has its
    // pattern. That makes three tiles: two patterns and a door.
    ASSERT_NE(Map::Instance->AddDoorTile(*world->Find("Pen")), nullptr);
    const auto drawn = world.Placed();
    ASSERT_EQ(drawn.size(), 3u);
    game::SaveLoadSystem::SaveNew(world.world());

    // Loading the scene again drops the tiles, so those found after the load below can only have
    // come from the save.
    ASSERT_TRUE(world.LoadMap(scene));
    ASSERT_TRUE(world.Tiles().empty()) << "the scene itself holds no tiles";
    game::SaveLoadSystem::Load(world.world());
    world.Frames(1);
    // Loaded tiles must hang under the same parent as freshly drawn ones, not at the scene's root.
    for (GameObject* tile : world.Tiles())
        EXPECT_EQ(tile->transform().Parent(), &world->FindWithTag("TmpClones")->transform()) << tile->Name();
    // Names and positions must match exactly, so a lost tile, a doubled one or one at the wrong
    // height fails here.
    EXPECT_EQ(world.Placed(), drawn);

    // Both cells are checked again after the load. If the tiles came back without their cells
    // counting as drawn, there would be five instead of three.
    for (float cellX : {0.0f, 4.0f}) {
        world.Pen().transform().SetPosition({cellX, 1.6f, 0});
        world.Pen().CheckMapTile();
    }
    EXPECT_EQ(world.Tiles().size(), 3u);
}

TEST(MapLevelTest, TheLevelButtonsWalkTheLevelsAndStopAtTheForestAndLevelTen) {
    MapWorld world;
    ASSERT_TRUE(world.LoadMap());
    Map& map = *Map::Instance;
    // A reference to the game's own level number, which the buttons change; further down the test
    // also writes to it directly.
    int& level = game::GameManager::Instance->Level;
    Transform& camera = world->FindWithTag("MapCamera")->transform();
    const Text& title = *map.Title;

    map.ChangeMapLevelUp();
    EXPECT_EQ(level, 0) << "nothing above the forest";
    map.ChangeMapLevelDown();
    EXPECT_EQ(level, 1);
    // Without level triggers in the scene the camera goes to the level's place in the plan. The
    // numbers here fit a grid 150 units apart, five levels to a row: level 6 starts the second row
    // at (0, -150) and level 10 ends it at x = 4 x 150 = 600.
    EXPECT_EQ(camera.Position(), (Vector3{0, 20, 0}));
    EXPECT_EQ(title.text, "Level 1");
    map.ChangeMapLevelUp();
    EXPECT_EQ(camera.Position(), (Vector3{-280, 20, 0}));
    EXPECT_EQ(title.text, "Forest");
    for (int step = 0; step < 6; ++step)
        map.ChangeMapLevelDown();
    EXPECT_EQ(level, 6);
    EXPECT_EQ(camera.Position(), (Vector3{0, 20, -150}));
    EXPECT_EQ(title.text, "Level 6");
    // Six presses from level 6 would reach 12; the last two must change nothing, neither the level
    // nor the camera.
    for (int step = 0; step < 6; ++step)
        map.ChangeMapLevelDown();
    EXPECT_EQ(level, 10) << "nothing below level 10";
    EXPECT_EQ(camera.Position(), (Vector3{600, 20, -150}));
    EXPECT_EQ(title.text, "Level 10");

    // Going up from 11 must not slip back onto level 10. Both buttons leave a level outside the
    // table as it is.
    level = 11;
    map.ChangeMapLevelUp();
    map.ChangeMapLevelDown();
    EXPECT_EQ(level, 11) << "a level off the table moves nothing";
    map.AddTitle("Crypt");
    EXPECT_EQ(title.text, "Crypt");
    // The title follows the signal itself, so no hero has to walk through a doorway for this
    // check.
    game::LevelTrigger::levelEntered.Emit("Level 2");
    EXPECT_EQ(title.text, "Level 2") << "a level's doorway titles the map";
}

TEST(MapLevelTest, TheLevelButtonsCentreOnALevelsTriggerWhereTheSceneHasOne) {
    MapWorld world;
    // Level 2's doorway stands in the middle of a level lying off its place in the plan.
    ASSERT_TRUE(world.LoadMap(
        R"(, {"template": "LevelTrigger", "name": "Level 2", "position": [160, 0, 12], "set": {"LevelTrigger.Level": 2}})"));
    Map& map = *Map::Instance;
    Transform& camera = world->FindWithTag("MapCamera")->transform();
    // Starting on level 1, the button goes to level 2, whose place in the plan would be x = 150, z
    // = 0. The trigger's x and z win, while the camera keeps its height of 20.
    game::GameManager::Instance->Level = 1;
    map.ChangeMapLevelDown();
    EXPECT_EQ(camera.Position(), (Vector3{160, 20, 12})) << "over level 2's trigger";
    EXPECT_EQ(map.Title->text, "Level 2");
    map.ChangeMapLevelDown();
    EXPECT_EQ(camera.Position(), (Vector3{300, 20, 0}))
        << "level 3 has no trigger here: its place in the plan";
    // Coming back up must find the trigger as well, so the lookup cannot belong to one button
    // only.
    map.ChangeMapLevelUp();
    EXPECT_EQ(camera.Position(), (Vector3{160, 20, 12}));
}

// A gallery is no level of the map table: the forest's page never centres on one, and in a
// gallery the level buttons move nothing.
TEST(MapLevelTest, AGalleryNeverPosesAsTheForest) {
    MapWorld world;
    ASSERT_TRUE(world.LoadMap(R"(, {"template": "LevelTrigger", "name": "Gallery", "position": [-344, 0, -172],
        "set": {"LevelTrigger.Level": -1}})"));
    Map& map = *Map::Instance;
    Transform& camera = world->FindWithTag("MapCamera")->transform();
    int& level = game::GameManager::Instance->Level;
    // From level 1 the up button leads to the forest. A search that took the gallery's -1 for the
    // forest would put the camera at (-344, 20, -172).
    level = 1;
    map.ChangeMapLevelUp();
    EXPECT_EQ(camera.Position(), (Vector3{-280, 20, 0})) << "the forest's place, not the gallery's";
    EXPECT_EQ(map.Title->text, "Forest");
    // Now the current level is the gallery itself: neither button may change the number or move
    // the camera, though the gallery still has a title of its own.
    level = game::LevelTrigger::kGalleryLevel;
    const Vector3 before = camera.Position();
    map.ChangeMapLevelUp();
    map.ChangeMapLevelDown();
    EXPECT_EQ(level, game::LevelTrigger::kGalleryLevel);
    EXPECT_EQ(camera.Position(), before);
    EXPECT_STREQ(Map::LevelTitle(game::LevelTrigger::kGalleryLevel), "Gallery");
}

} // namespace
