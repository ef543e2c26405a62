// Notes on the map in the real Dungeon: a note goes only on an open cell the map already shows,
// a second note on a cell changes the first, a save keeps the notes (and a save without them
// loads as before), the editor takes a click's cell, an icon and typed words without the keys
// reaching the game, and the zoom shows half as many cells around the hero.

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/automap/Map.h"
#include "game/automap/MapNotes.h"
#include "game/flow/SlideUI.h"
#include "game/level/LevelCells.h"
#include "tests/game/support/DungeonWorld.h"
#include "tests/game/support/RunnerLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>

using namespace engine;
using game::MapNote;
using game::MapNotes;
using game::NoteIcon;
using testing_support::DungeonWorld;

namespace {


class MapNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kStart = world.Hero().transform().Position();
        world.Frames(40); // the start cell is drawn half a second in
        world.Input().PressKey("s");
        world.Frames(1);
        world.Input().ReleaseKey("s");
        world.Frames(30); // and the next one once the hero stands on it
        kNextCell = world.Hero().transform().Position();
        kUnseen = FarOpenCell();
    }
    // An open cell of the hero's level far from where he has been: not on the map yet.
    Vector3 FarOpenCell() {
        for (const game::LevelCells* level : world->FindObjectsOfType<game::LevelCells>()) {
            const auto here = level->NearestCell(kStart);
            if (!here || here->kind != game::LevelCells::kOpen) continue;
            for (int row = 0; row < static_cast<int>(level->rows.size()); ++row)
                for (int column = 0; column < static_cast<int>(level->rows[row].size()); ++column) {
                    const Vector3 centre = level->CellCentre(column, row);
                    if (level->rows[row][column] == game::LevelCells::kOpen && glm::distance(centre, kStart) > 16)
                        return centre;
                }
        }
        ADD_FAILURE() << "no open cell far from the start";
        return {};
    }
    std::string Play(const std::string& line, bool& failed) {
        return testing_support::PlayLines(world.world(), line, failed);
    }
    std::size_t NoteCount() { return world->FindObjectsOfType<MapNote>().size(); }

    DungeonWorld world;
    Vector3 kStart;    // where the hero starts
    Vector3 kNextCell; // the cell one step ahead of it
    Vector3 kUnseen;
};

TEST_F(MapNotesTest, ANoteGoesOnASeenOpenCellOnlyAndASecondOneChangesIt) {
    const std::string start = fmt::format("{} {}", kStart.x, kStart.z);
    const struct {
        std::string line;
        bool fails;
        const char* says;
    } lines[] = {
        {"mapnote " + start + " star Where it began", false, ""},
        // The nearest cell's centre, as teleport takes it.
        {fmt::format("mapnote {} {} danger Rats", kNextCell.x + 1, kNextCell.z - 1), false, ""},
        {fmt::format("mapnote {} {} key The key", kStart.x + 0.5f, kStart.z - 1), false, ""}, // changes the first
        {fmt::format("mapnote {} {} chest Not yet", kUnseen.x, kUnseen.z), true, "not on the map yet"},
        {"mapnote 100 100 key Nowhere", true, "off every level"},
        {"mapnote " + start + " skull Bones", true, "is not a note icon"},
        {"mapnote " + start, true, "usage: mapnote"},
    };
    for (const auto& each : lines) {
        SCOPED_TRACE(each.line);
        bool failed = false;
        const std::string printed = Play(each.line, failed);
        EXPECT_EQ(failed, each.fails) << printed;
        EXPECT_NE(printed.find(each.says), std::string::npos) << printed;
    }
    EXPECT_EQ(NoteCount(), 2u);
    const MapNote* first = MapNotes::NoteAt(world.world(), kStart);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->icon, NoteIcon::Key);
    EXPECT_EQ(first->text, "The key");
    EXPECT_NEAR(first->transform().Position().y, MapNote::kNoteHeight, 1e-4);

    bool failed = false;
    Play(fmt::format("mapnote {} {} remove", kNextCell.x, kNextCell.z), failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(MapNotes::NoteAt(world.world(), kNextCell), nullptr);
    Play(fmt::format("mapnote {} {} remove", kNextCell.x, kNextCell.z), failed);
    EXPECT_TRUE(failed);
}

TEST_F(MapNotesTest, TheSaveKeepsTheNotesAndTheMapCountsThemAsNoTiles) {
    const int tiles = game::Map::TileCount(world.world());
    ASSERT_TRUE(MapNotes::Place(world.world(), kStart, NoteIcon::Secret, "A loose brick").Ok());
    ASSERT_TRUE(MapNotes::Place(world.world(), kNextCell, NoteIcon::Stairs, "").Ok());
    EXPECT_EQ(game::Map::TileCount(world.world()), tiles);
    world.SaveAndLoad();
    ASSERT_EQ(NoteCount(), 2u);
    const MapNote* secret = MapNotes::NoteAt(world.world(), kStart);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->icon, NoteIcon::Secret);
    EXPECT_EQ(secret->text, "A loose brick");
    EXPECT_EQ(secret->gameObject().Parent(), world->FindWithTag("TmpClones"));
    EXPECT_EQ(game::Map::TileCount(world.world()), tiles);
}

TEST_F(MapNotesTest, TheEditorTakesTheCellAnIconAndTypedWordsThatTheGameDoesNotHear) {
    MapNotes& notes = *MapNotes::Instance;
    EXPECT_FALSE(notes.EditAt(kUnseen)); // never seen
    EXPECT_FALSE(notes.Editing());
    ASSERT_TRUE(notes.EditAt(kNextCell));
    notes.ChooseIcon(static_cast<int>(NoteIcon::Danger));
    const Vector3 before = world.Hero().transform().Position();
    const float heading = world.Hero().transform().EulerAngles().y;
    for (const char* key : {"d", "a", "r", "k", "backspace", "k"}) {
        world.Input().PressKey(key);
        world.Frames(1);
        world.Input().ReleaseKey(key);
        world.Frames(1);
    }
    EXPECT_EQ(world.Hero().transform().Position(), before); // "d" turned no one, "a" neither
    EXPECT_EQ(world.Hero().transform().EulerAngles().y, heading);
    world.Input().PressKey("return");
    world.Frames(1);
    world.Input().ReleaseKey("return");
    world.Frames(1);
    EXPECT_FALSE(notes.Editing());
    const MapNote* note = MapNotes::NoteAt(world.world(), kNextCell);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->icon, NoteIcon::Danger);
    EXPECT_EQ(note->text, "Dark");

    ASSERT_TRUE(notes.EditAt(kNextCell)); // again: to remove it
    notes.NoteRemove();
    EXPECT_EQ(MapNotes::NoteAt(world.world(), kNextCell), nullptr);
    world.Input().PressKey("d"); // the keys are the game's again
    world.Frames(1);
    world.Input().ReleaseKey("d");
    world.Frames(20);
    EXPECT_NEAR(world.Hero().transform().EulerAngles().y, std::fmod(heading + 90, 360.0f), 1e-3);
}

TEST_F(MapNotesTest, TheZoomShowsHalfAsManyCellsAroundTheHeroAndBack) {
    MapNotes& notes = *MapNotes::Instance;
    const Camera* camera = world->FindWithTag("MapCamera")->GetComponentInChildren<Camera>();
    const auto across = [&] {
        const float height = camera->transform().Position().y - game::Map::kPatternHeight;
        return 2 * height * std::tan(glm::radians(camera->fieldOfView) / 2);
    };
    const float whole = across();
    EXPECT_NEAR(whole / 4, MapNotes::kWholeLevelCells, 0.5);
    const Vector3 levelCentre = camera->transform().Position();
    notes.ToggleZoom();
    EXPECT_NEAR(across() / 4, MapNotes::kZoomedCells, 0.25);
    EXPECT_NEAR(camera->transform().Position().x, world.Hero().transform().Position().x, 1e-3);
    EXPECT_NEAR(camera->transform().Position().z, world.Hero().transform().Position().z, 1e-3);
    // A point on the picture maps to the cell it shows: its centre is the hero's cell.
    const auto layout = RectTransform::LayoutOf(*notes.picture);
    ASSERT_TRUE(layout);
    const std::optional<Vector3> middle = notes.WorldPointAt(layout->ScreenRect().Center());
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, kNextCell.x, 0.1);
    EXPECT_NEAR(middle->z, kNextCell.z, 0.1);
    notes.ToggleZoom();
    EXPECT_NEAR(across(), whole, 1e-3);
    EXPECT_NEAR(camera->transform().Position().x, levelCentre.x, 1e-3);
}

} // namespace
