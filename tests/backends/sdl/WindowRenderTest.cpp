// The window build drawing into a screenshot, checked pixel by pixel: a fixture scene (a fogged
// corridor, a torch, a billboard sprite, a HUD text and a button), and the dungeon with its
// inventory page open. Runs the real program with a script; skipped where the program has no
// window or no GL context can be made (no display and no offscreen EGL).

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "engine/data/SourceTree.h"
#include "engine/render/TileAtlas.h"
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNoDisplayExitCode = 3; // the window's answer when it cannot open

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // Rows from the top, as the file stores them.
    const unsigned char* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    template <class Test> int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }
    double MeanBrightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += (At(x, y)[0] + At(x, y)[1] + At(x, y)[2]) / 3.0;
        return sum / ((x1 - x0) * (y1 - y0));
    }
};

int Brightness(const unsigned char* p) {
    return (p[0] + p[1] + p[2]) / 3;
}

class WindowRenderTest : public ::testing::Test {
protected:
    // The mean brightness of the atlas's WallBrick tile, as drawn at full light; 0 if not found.
    static double BrickBrightness() {
        const fs::path assets = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
        engine::TileAtlas atlas;
        std::string error;
        if (!atlas.Load(assets / "atlas.json", error)) return 0;
        const engine::AtlasTile* tile = atlas.Find("WallBrick");
        Picture image;
        int channels = 0;
        unsigned char* pixels =
            stbi_load((assets / atlas.ImageFile()).c_str(), &image.width, &image.height, &channels, 4);
        if (!tile || !pixels) return 0;
        image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) *
                                               static_cast<std::size_t>(image.height) * 4);
        stbi_image_free(pixels);
        return image.MeanBrightness(tile->x, tile->y, tile->x + tile->width, tile->y + tile->height);
    }

    // What the program opens (and from which content), and the script lines before the shot.
    std::string programArguments =
        fmt::format("--content '{}' --scene RenderFixture",
                    (engine::SourceTree() / "tests/backends/sdl/fixtures").string());
    std::string scriptBeforeShot = "frames 3\n";
    // The command that saves the picture: screenshot, or mapshot for the auto-map's.
    std::string shotCommand = "screenshot";
    std::string windowSize = "1280x720";

    void SetUp() override {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "draskmere";
        if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;
        folder = fs::temp_directory_path() / fmt::format("draskmere-render-{}", getpid());
        fs::create_directories(folder);
        const fs::path script = folder / "shot.txt";
        std::ofstream(script) << scriptBeforeShot << shotCommand << " " << (folder / "shot.png").string()
                              << "\nquit\n";
        const std::string command =
            fmt::format("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '{}' {} --size {} "
                        "--data-dir '{}' --script '{}' > '{}' 2>&1",
                        program.string(), programArguments, windowSize, (folder / "data").string(), script.string(),
                        (folder / "output.txt").string());
        const int status = std::system(command.c_str());
        std::ifstream outputFile(folder / "output.txt");
        output.assign(std::istreambuf_iterator<char>(outputFile), {});
        if (WIFEXITED(status) && WEXITSTATUS(status) == kNoDisplayExitCode)
            GTEST_SKIP() << "no window or GL context here:\n" << output;
        if (output.find("this build has no window") != std::string::npos)
            GTEST_SKIP() << "the program was built without its window";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        int channels = 0;
        unsigned char* pixels =
            stbi_load((folder / "shot.png").c_str(), &shot.width, &shot.height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << "no screenshot:\n" << output;
        shot.rgba.assign(pixels, pixels + static_cast<std::size_t>(shot.width) *
                                              static_cast<std::size_t>(shot.height) * 4);
        stbi_image_free(pixels);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::string output;
    Picture shot;
};

TEST_F(WindowRenderTest, TheFixtureSceneIsDrawnAsTheCameraSeesIt) {
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    // Not blank: most of the screen is lit wall, floor and ceiling.
    const int lit = shot.Count(0, 0, 1280, 720, [](const unsigned char* p) { return Brightness(p) > 20; });
    EXPECT_GT(lit, 1280 * 720 / 2) << "the corridor is missing";

    // The HUD text at the top left: yellow letters, and the word in its red colour run.
    const int yellow = shot.Count(
        20, 20, 320, 80, [](const unsigned char* p) { return p[0] > 180 && p[1] > 180 && p[2] < 90; });
    const int red = shot.Count(20, 20, 320, 80,
                               [](const unsigned char* p) { return p[0] > 180 && p[1] < 110 && p[2] < 110; });
    EXPECT_GT(yellow, 150) << "no yellow text pixels";
    EXPECT_GT(red, 80) << "the <color> run is not red";

    // The button: a blue rectangle 240x60 centred 40 px above the bottom, with white text on it.
    const int blue =
        shot.Count(530, 630, 750, 670, [](const unsigned char* p) { return p[2] > 150 && p[0] < 100; });
    const int label =
        shot.Count(530, 630, 750, 670, [](const unsigned char* p) { return Brightness(p) > 200; });
    EXPECT_GT(blue, 220 * 40 / 2);
    EXPECT_GT(label, 40) << "the button's label is missing";

    // The skeleton stands 8 units ahead, 0.3 below the eye: with a 60° vertical view its centre
    // is 0.3 / 8 / tan(30°) of half the height below the middle. Around it the corridor is fogged
    // out, so bright pixels there are the sprite's.
    const int spriteRow = 360 + static_cast<int>(std::lround(0.3 / 8 / std::tan(M_PI / 6) * 360));
    const int bright = shot.Count(620, spriteRow - 20, 660, spriteRow + 20,
                                  [](const unsigned char* p) { return Brightness(p) > 120; });
    EXPECT_GT(bright, 40) << "the sprite is not where the camera should see it";
    const int beside = shot.Count(620, spriteRow - 140, 660, spriteRow - 100,
                                  [](const unsigned char* p) { return Brightness(p) > 120; });
    EXPECT_LT(beside, 5) << "bright pixels above the sprite, in the fogged distance";

    // Fog: the west wall (lit by ambient light alone) is far darker 14 units away than 3.5 away.
    const double near = shot.MeanBrightness(250, 340, 300, 380);
    const double far = shot.MeanBrightness(545, 355, 558, 365);
    EXPECT_GT(near, 3 * far) << "near " << near << ", far " << far;
    // That wall near the camera is about the brick's colour times the ambient 0.6 (a little fog,
    // the part of the brick seen): lit by no torch, it is drawn with the other such walls in one
    // batch, which must still be lit. Drawn unlit it would be as bright as the brick itself.
    const double brick = BrickBrightness();
    ASSERT_GT(brick, 0);
    EXPECT_GT(near / brick, 0.45) << "near " << near << ", the brick " << brick;
    EXPECT_LT(near / brick, 0.8) << "near " << near << ", the brick " << brick;

    // The torch's orange light on the east wall near it.
    const int orange =
        shot.Count(960, 100, 1280, 360, [](const unsigned char* p) { return p[0] > p[2] + 40; });
    EXPECT_GT(orange, 2000) << "the torch lights nothing";
}

// The 3D view drawn at half the window's size and stretched over all of it, the HUD at full size.
class ScaledRenderTest : public WindowRenderTest {
protected:
    ScaledRenderTest() { programArguments += " --render-scale 0.5"; }
};

TEST_F(ScaledRenderTest, TheSmallerPictureFillsTheWindowAndTheHudStaysSharp) {
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // Every quarter of the window shows the corridor, not just the corner the picture was drawn in.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{640, 0}, std::pair{0, 360}, std::pair{640, 360}})
        EXPECT_GT(shot.Count(x, y, x + 640, y + 360, [](const unsigned char* p) { return Brightness(p) > 20; }),
                  640 * 360 / 3)
            << "quarter at " << x << "," << y;
    // The torch still lights the east wall where it did.
    EXPECT_GT(shot.Count(960, 100, 1280, 360, [](const unsigned char* p) { return p[0] > p[2] + 40; }), 2000);
    // The HUD's letters are as crisp as at full size: fully yellow pixels, not a blur of them.
    EXPECT_GT(shot.Count(20, 20, 320, 80,
                         [](const unsigned char* p) { return p[0] > 180 && p[1] > 180 && p[2] < 90; }),
              150);
}

// The dungeon's own content, with the inventory page slid into view by its key.
class InventoryPageRenderTest : public WindowRenderTest {
protected:
    InventoryPageRenderTest() {
        programArguments = "--scene Dungeon --skip-opening";
        scriptBeforeShot = "frames 3\ntap i\nseconds 1\n";
    }
};

TEST_F(InventoryPageRenderTest, TheOpenPageDrawsItsPanelsOverTheDimmedDungeon) {
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // The panels' dark brown, nearly opaque over the dimmed view; the lit stone of the corridor
    // behind them is far brighter.
    const auto panelBrown = [](const unsigned char* p) {
        return std::abs(p[0] - 41) <= 10 && std::abs(p[1] - 31) <= 10 && std::abs(p[2] - 23) <= 10;
    };
    // At 1280x720 the equipment panel spans x 350–630 and the bag 650–1170, rows 110–570; these
    // strips hold neither slots nor words.
    const int equipment = shot.Count(360, 360, 450, 560, panelBrown);
    const int bag = shot.Count(660, 120, 820, 150, panelBrown);
    EXPECT_GT(equipment, 90 * 200 * 9 / 10) << "the equipment panel is not drawn";
    EXPECT_GT(bag, 160 * 30 * 9 / 10) << "the bag panel is not drawn";

    // A bag slot's frame: the light brown border of the first slot's top edge.
    const int frame = shot.Count(680, 229, 740, 232, [](const unsigned char* p) {
        return p[0] > 120 && p[0] > p[2] + 40 && p[1] > p[2] + 20;
    });
    EXPECT_GT(frame, 60 * 3 * 3 / 4) << "the first bag slot has no frame";
}

// The map page open over the lit corridor of the start: the shade around the map's picture is
// drawn in pieces around it (the picture hides what lies under it), and no line of the bright
// view may show between the pieces and the picture, at any window size the canvas scales to.
class MapPageRenderTest : public WindowRenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    MapPageRenderTest() {
        programArguments = "--scene Dungeon --skip-opening";
        scriptBeforeShot = "frames 3\ntap m\nseconds 1\n";
        windowSize = GetParam();
    }
};

TEST_P(MapPageRenderTest, TheShadeMeetsThePictureOnEverySide) {
    // The canvas is laid out for 1280x720 and scaled to the window; the picture is 576 units
    // square, its centre 20 units below the window's.
    const double scale = shot.height / 720.0;
    const int half = static_cast<int>(std::lround(288 * scale));
    const int centerX = shot.width / 2;
    const int centerY = shot.height / 2 + static_cast<int>(std::lround(20 * scale));
    const int left = centerX - half, right = centerX + half, top = centerY - half, bottom = centerY + half;
    const auto bright = [](const unsigned char* p) { return Brightness(p) > 45; };
    // Three-pixel bands just outside each edge of the picture, where the page draws no words.
    EXPECT_EQ(shot.Count(left - 3, top + 2, left, bottom - 2, bright), 0) << "a gap west of the picture";
    EXPECT_EQ(shot.Count(right, top + 2, right + 3, bottom - 2, bright), 0) << "a gap east of the picture";
    EXPECT_EQ(shot.Count(left - 3, top - 3, right + 3, top, bright), 0) << "a gap north of the picture";
    EXPECT_EQ(shot.Count(left - 3, bottom, right + 3, bottom + 3, bright), 0) << "a gap south of the picture";
    // Far from the picture the view is shaded too, and the picture itself shows the map's dark blue.
    EXPECT_EQ(shot.Count(0, shot.height - 12, shot.width, shot.height, bright), 0) << "the bottom is not shaded";
    const unsigned char* inside = shot.At(right - 10, bottom - 10);
    EXPECT_GT(inside[2], inside[0]) << "the picture is not the map's";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MapPageRenderTest, ::testing::Values("1280x720", "1920x1080", "1600x900"));

} // namespace

namespace {

// The auto-map's picture as mapshot saves it: the benchmark fixture's first level of tiles, every
// wall pattern among them, drawn by the map camera from above (north up) into its texture.
class MapShotTest : public WindowRenderTest {
protected:
    MapShotTest() {
        programArguments = fmt::format("--content '{}' --scene MapFixture",
                                       (engine::SourceTree() / "bench/fixtures").string());
        shotCommand = "mapshot";
    }
};

bool IsMapFloor(const unsigned char* p) {
    return std::abs(p[0] - 41) < 12 && std::abs(p[1] - 51) < 12 && std::abs(p[2] - 69) < 12;
}
bool IsMapWall(const unsigned char* p) {
    return p[0] > 200 && p[1] > 190 && p[2] > 140 && p[2] < 200;
}

TEST_F(MapShotTest, ThePictureShowsTheTilesFloorsAndWallsOfOneLevelAlone) {
    ASSERT_EQ(shot.width, 288);
    ASSERT_EQ(shot.height, 288);
    const int total = 288 * 288;
    const int floor = shot.Count(0, 0, 288, 288, IsMapFloor);
    const int wall = shot.Count(0, 0, 288, 288, IsMapWall);
    // The first level's 25 x 20 cells, 8 pixels each, fill the middle of the picture.
    EXPECT_GT(floor, total / 6) << "the tiles' floors are missing";
    EXPECT_GT(wall, total / 40) << "the tiles' walls are missing";
    // The picture is the level's own square: west and east of the level's cells it is the
    // camera's clear colour, with nothing of the next level 150 units east.
    const auto lit = [](const unsigned char* p) { return Brightness(p) > 30; };
    EXPECT_EQ(shot.Count(0, 50, 40, 238, lit), 0) << "something is drawn west of the level";
    EXPECT_EQ(shot.Count(248, 50, 288, 238, lit), 0) << "something is drawn east of the level";
}

} // namespace

namespace {

// The dungeon with the map page closed: the map camera draws nothing for the screen then, yet a
// mapshot still draws its picture, with the hero's mark on his start cell.
class ClosedMapShotTest : public WindowRenderTest {
protected:
    ClosedMapShotTest() {
        programArguments = "--scene Dungeon";
        scriptBeforeShot = "frames 40\n"; // past the start-up mark of the hero's cell
        shotCommand = "mapshot";
    }
};

TEST_F(ClosedMapShotTest, AShotOfTheMapDrawsItsPictureWhileThePageIsClosed) {
    ASSERT_EQ(shot.width, 288);
    ASSERT_EQ(shot.height, 288);
    const int heroMark = shot.Count(
        0, 0, 288, 288, [](const unsigned char* p) { return p[0] > 200 && p[1] < 80 && p[2] < 80; });
    EXPECT_GT(heroMark, 6) << "the hero's mark is missing";
    EXPECT_GT(shot.Count(0, 0, 288, 288, IsMapFloor), 10) << "the start cell's tile is missing";
}

} // namespace
