#pragma once
// A made-up world of full levels for measuring: each level 37 x 37 cells of maze, rooms and loops,
// lit by torches, with about 30 enemies, 40 items, 20 doors and 20 traps, placed where the world's
// levels stand (the forest's place and levels 1-10). The Dungeon scene of the fixture is the game's
// own with its levels (and what joins them) swapped for the made-up ones, the hero on the first.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Content;
}

namespace bench {

struct FixtureLevel {
    std::string id;   // scene id: "forest", "level1", ...
    std::string file; // "levels/fixture_level1.level"
    std::string text; // the level file
    float x = 0, z = 0; // the level's point: cell 18,18 stands there
};

struct WorldFixture {
    std::vector<FixtureLevel> levels;
    std::string dungeonScene; // the Dungeon scene's JSON text
};

inline constexpr int kFixtureLevelSize = 37;

// `levelCount` levels (1 to 11), the same ones every time.
WorldFixture MakeWorldFixture(const std::filesystem::path& contentRoot, int levelCount);

// Adds the fixture's levels and its Dungeon scene to `content` in memory.
void AddWorldFixture(engine::Content& content, const WorldFixture& fixture);

// Writes a content folder at `folder`: the game's own content (linked) with the fixture's levels and
// Dungeon scene in place of the shipped ones, so the window can run it with --content.
void WriteWorldFixture(const std::filesystem::path& contentRoot, const WorldFixture& fixture,
                       const std::filesystem::path& folder);

} // namespace bench
