// The level pictures: one PNG for every level of the Dungeon and one of the world, each a real
// picture of the level's size (read back with its width and height).

#include "game/content/LevelPictures.h"
#include "game/level/LevelCells.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testing_support::GameWorld;

namespace {

// A PNG's width and height, from its header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    const auto big = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {big(16), big(20)};
}

TEST(LevelPictures, EveryLevelAndTheWorldGetAPictureOfTheirSize) {
    GameWorld world;
    const std::filesystem::path folder = world.DataFolder() / "pictures";
    std::string error;
    ASSERT_TRUE(game::WriteLevelPictures(world.world(), folder, error)) << error;
    const auto levels = world->FindObjectsOfType<game::LevelCells>();
    ASSERT_GE(levels.size(), 2u);
    for (const game::LevelCells* level : levels) {
        SCOPED_TRACE(level->LevelKey());
        const auto [width, height] = PngSize(folder / (level->LevelKey() + ".png"));
        EXPECT_GE(width, 16 * static_cast<int>(level->rows.front().size()));
        EXPECT_GE(height, 16 * static_cast<int>(level->rows.size()));
    }
    EXPECT_GT(PngSize(folder / "world.png").first, 300);
    EXPECT_FALSE(game::WriteLevelPictures(world.world(), folder / "world.png" / "below", error))
        << "a folder that cannot be made is refused";
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

} // namespace
