/*
 * Builds a repeatable dungeon of one to eleven levels and delivers it in memory or as a folder on
 * disk. MakeWorldFixture has a LevelMaker turn each level index into level text, then rebuilds the
 * shipped Dungeon scene around the results. Within a LevelMaker one seeded generator feeds the
 * carving and the placing in turn, so adding, removing or reordering a random draw changes what
 * comes after it. Carving has to finish before placing starts, since the placing steps read walls
 * and open cells from the grid. AddWorldFixture and WriteWorldFixture take the finished fixture
 * and change nothing in it.
 */
#include "bench/world/WorldFixture.h"

#include "engine/data/Content.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace bench {
namespace {

constexpr int kSize = kFixtureLevelSize;
// The size is odd, so 37 / 2 = 18 leaves exactly 18 cells on either side.
constexpr int kMiddle = kSize / 2; // cell 18,18, the level's point

// The ordering is there for std::set: two spots count as the same cell when both row and column
// match.
struct Spot {
    int column, row;
    bool operator<(const Spot& other) const { return std::tie(row, column) < std::tie(other.row, other.column); }
};

// The world's level places: the forest, then levels 1-5 in a row and 6-10 in the row south of it.
std::array<float, 2> LevelPoint(int index) {
    if (index == 0) return {-280, 0};
    // Cells are 4 units wide, so a level spans 148 and a step of 150 leaves a gap of 2 between
    // neighbours. Index 3 lands at x 300, z 0.
    if (index <= 5) return {150.0f * static_cast<float>(index - 1), 0};
    // Index 7 lands at x 150, z -150, directly beside level 2 in the other row.
    return {150.0f * static_cast<float>(index - 6), -150};
}

std::string LevelId(int index) { return index == 0 ? "forest" : fmt::format("level{}", index); }
std::string LevelName(int index) { return index == 0 ? "Forest" : fmt::format("Level {}", index); }

// Makes the text of one level. The grid, the used cells and the placements pile up in the members,
// so each object is good for a single Make call.
class LevelMaker {
public:
    // The seed depends on the index alone, so a level comes out the same whether the fixture holds
    // one level or eleven. The grid starts as solid wall.
    explicit LevelMaker(int index) : index_(index), random_(static_cast<unsigned>(1000 + index)) {
        grid_.assign(kSize, std::string(kSize, '#'));
    }

    std::string Make() {
        CarveMaze();
        OpenLoops(90);
        // Covers columns and rows 15 to 21.
        CarveRoom(kMiddle - 3, kMiddle - 3, 7, 7); // the middle hall, around the level's point
        for (int room = 0; room < 8; ++room) {
            // Sides are 3 to 5 cells. The start is limited by the side, so a room's last column or
            // row is 34 at most and the outer wall stays whole.
            const int width = 3 + static_cast<int>(random_() % 3), height = 3 + static_cast<int>(random_() % 3);
            CarveRoom(1 + static_cast<int>(random_() % (kSize - 2 - width)),
                      1 + static_cast<int>(random_() % (kSize - 2 - height)), width, height);
        }
        // Reserved before anything is placed, because the level's trigger goes on this cell at the
        // end.
        used_.insert({kMiddle, kMiddle});
        PlaceTorches(40);
        PlaceDoors(20);
        PlaceEnemies(30);
        PlaceItems(40);
        PlaceTraps(20);
        std::ostringstream text;
        text << "# Made by the benchmarks' world fixture: a maze with rooms, torches, enemies, items, doors and traps.\n";
        text << "name " << LevelName(index_) << "\ntile # Wall\nfloor Floor\nceiling Ceiling\n\nmap\n";
        for (const std::string& row : grid_)
            text << row << '\n';
        text << "end\n\n" << places_.str();
        // Doubled braces are fmt's escape for single ones. For index 2 the options read {"name":
        // "Level 2", "set": {"LevelTrigger.Level": 2}}.
        text << fmt::format("place {},{} LevelTrigger {{\"name\": \"{}\", \"set\": {{\"LevelTrigger.Level\": {}}}}}\n",
                            kMiddle, kMiddle, LevelName(index_), index_);
        return text.str();
    }

private:
    // Cells outside the grid count as closed, so callers can look at any neighbour without
    // checking bounds first.
    bool Open(int column, int row) const {
        return column >= 0 && row >= 0 && column < kSize && row < kSize && grid_[row][column] != '#';
    }
    // Has no bounds check of its own; callers keep to cells 1 to 35.
    void Dig(int column, int row) { grid_[row][column] = '.'; }

    // A maze over the odd cells, every one reached.
    void CarveMaze() {
        // A depth-first walk with its own stack instead of recursion. It starts on an odd cell and
        // moves two cells at a time, so it stays on odd cells.
        std::vector<Spot> stack{{1, 1}};
        Dig(1, 1);
        while (!stack.empty()) {
            const Spot at = stack.back();
            std::array<Spot, 4> next{};
            int count = 0;
            for (const auto& [dc, dr] : {std::pair{2, 0}, std::pair{-2, 0}, std::pair{0, 2}, std::pair{0, -2}}) {
                const int c = at.column + dc, r = at.row + dr;
                if (c > 0 && r > 0 && c < kSize - 1 && r < kSize - 1 && !Open(c, r)) next[count++] = {c, r};
            }
            // A dead end: step back to the previous cell, which may still have closed neighbours.
            // The maze is done when the stack runs empty.
            if (count == 0) {
                stack.pop_back();
                continue;
            }
            const Spot to = next[random_() % static_cast<unsigned>(count)];
            // The midpoint is the wall between the two cells: going from 1,1 to 3,1 digs 2,1 as
            // well.
            Dig((at.column + to.column) / 2, (at.row + to.row) / 2);
            Dig(to.column, to.row);
            stack.push_back(to);
        }
    }
    // Knocks out walls between two open cells, so the maze has loops.
    void OpenLoops(int count) {
        // The cap on tries ends the search when suitable walls run out, so fewer than count may be
        // opened.
        for (int done = 0, tries = 0; done < count && tries < 10000; ++tries) {
            const int c = 1 + static_cast<int>(random_() % (kSize - 2)), r = 1 + static_cast<int>(random_() % (kSize - 2));
            if (Open(c, r)) continue;
            // The other two sides must be closed, so the new opening is a straight passage between
            // two cells and not a gap at a wall's end.
            if ((Open(c - 1, r) && Open(c + 1, r) && !Open(c, r - 1) && !Open(c, r + 1)) ||
                (Open(c, r - 1) && Open(c, r + 1) && !Open(c - 1, r) && !Open(c + 1, r))) {
                Dig(c, r);
                ++done;
            }
        }
    }
    void CarveRoom(int column, int row, int width, int height) {
        for (int r = row; r < row + height; ++r)
            for (int c = column; c < column + width; ++c)
                Dig(c, r);
    }

    std::vector<Spot> FreeCells() const {
        std::vector<Spot> cells;
        for (int r = 1; r < kSize - 1; ++r)
            for (int c = 1; c < kSize - 1; ++c)
                if (Open(c, r) && !used_.contains({c, r})) cells.push_back({c, r});
        return cells;
    }
    // Takes up to count random free cells that pass fits and marks them used, so later calls can't
    // pick them. Returns fewer when too few cells fit.
    template <typename Fits>
    std::vector<Spot> Choose(int count, Fits fits) {
        std::vector<Spot> cells = FreeCells();
        std::erase_if(cells, [&](const Spot& spot) { return !fits(spot); });
        std::shuffle(cells.begin(), cells.end(), random_);
        cells.resize(std::min(cells.size(), static_cast<std::size_t>(count)));
        for (const Spot& spot : cells)
            used_.insert(spot);
        return cells;
    }
    void Place(const Spot& spot, const std::string& what, const std::string& options = "") {
        places_ << fmt::format("place {},{} {}{}{}\n", spot.column, spot.row, what, options.empty() ? "" : " ", options);
    }

    // Torches hang on a wall of their cell: north, east, south or west, turned to it.
    void PlaceTorches(int count) {
        const std::array<std::pair<Spot, int>, 4> sides{{{{0, -1}, 0}, {{1, 0}, 90}, {{0, 1}, 180}, {{-1, 0}, 270}}};
        // Torch cells are not marked as used, so a door, enemy, item or trap may later share a
        // cell with a torch.
        std::vector<Spot> cells = FreeCells();
        std::shuffle(cells.begin(), cells.end(), random_);
        int placed = 0;
        for (const Spot& spot : cells) {
            if (placed == count) break;
            // The first closed side in the listed order gets the torch, one per cell. Cells open
            // on all four sides are passed over and don't count.
            for (const auto& [step, heading] : sides)
                if (!Open(spot.column + step.column, spot.row + step.row)) {
                    Place(spot, "Torch", fmt::format("{{\"rotation\": [0, {}, 0]}}", heading));
                    ++placed;
                    break;
                }
        }
    }
    // Doors stand in passages: walls on both sides of their leaves.
    void PlaceDoors(int count) {
        const auto across = [this](const Spot& s) {
            return !Open(s.column - 1, s.row) && !Open(s.column + 1, s.row) && Open(s.column, s.row - 1) &&
                   Open(s.column, s.row + 1);
        };
        const auto along = [this](const Spot& s) {
            return !Open(s.column, s.row - 1) && !Open(s.column, s.row + 1) && Open(s.column - 1, s.row) &&
                   Open(s.column + 1, s.row);
        };
        // A cell can't pass both tests, since one needs the cells above and below open and the
        // other needs them closed. That makes across alone enough to choose the turn.
        for (const Spot& spot : Choose(count, [&](const Spot& s) { return across(s) || along(s); })) {
            const std::string turn = across(spot) ? "" : "{\"rotation\": [0, 90, 0]}";
            Place(spot, "DoorMain", turn);
            Place(spot, "MapDoorTrigger", turn);
        }
    }
    void PlaceEnemies(int count) {
        static const std::array<const char*, 8> kinds{"Rat",    "Spider", "BatSwarm", "SkeletonArcher",
                                                      "OrcBrute", "Slime", "Ghost",   "Dragon"};
        int n = 0;
        // Keeps enemies out of the middle hall, which reaches 3 cells from the centre, and out of
        // the ring of cells around it. Column 22 is too near on its own, column 23 is far enough.
        for (const Spot& spot : Choose(count, [](const Spot& s) {
                 return std::abs(s.column - kMiddle) > 4 || std::abs(s.row - kMiddle) > 4;
             })) {
            // Each level mixes three neighbouring kinds, moving one along the list every second
            // level. Index 4 gives BatSwarm, SkeletonArcher and OrcBrute; index 10 gives the last
            // three.
            Place(spot, kinds[static_cast<std::size_t>(index_ / 2 + n % 3) % kinds.size()],
                  fmt::format("{{\"rotation\": [0, {}, 0]}}", 90 * (n % 4)));
            ++n;
        }
    }
    void PlaceItems(int count) {
        static const std::array<int, 11> kinds{3, 10, 11, 12, 15, 17, 22, 27, 29, 30, 61};
        int n = 0;
        for (const Spot& spot : Choose(count, [](const Spot&) { return true; }))
            Place(spot, fmt::format("Item{}World", kinds[static_cast<std::size_t>(n++) % kinds.size()]));
    }
    void PlaceTraps(int count) {
        static const std::array<const char*, 3> kinds{"SpikePlate", "FloorSpikes", "FloorFire"};
        int n = 0;
        for (const Spot& spot : Choose(count, [](const Spot& s) {
                 return std::abs(s.column - kMiddle) > 4 || std::abs(s.row - kMiddle) > 4;
             }))
            Place(spot, kinds[static_cast<std::size_t>(n++) % kinds.size()]);
    }

    int index_;
    std::mt19937 random_;
    std::vector<std::string> grid_;
    std::set<Spot> used_;
    std::ostringstream places_;
};

// Searches the object's whole JSON text, nested values included. The opening quote and the slash
// make the match exact: the prefix level1 finds "level1/ but not "level10/.
bool MentionsAny(const nlohmann::json& object, const std::set<std::string>& prefixes) {
    const std::string text = object.dump();
    return std::ranges::any_of(prefixes, [&](const std::string& prefix) {
        return text.find("\"" + prefix + "/") != std::string::npos;
    });
}

} // namespace

WorldFixture MakeWorldFixture(const std::filesystem::path& contentRoot, int levelCount) {
    if (levelCount < 1 || levelCount > 11) throw std::invalid_argument("the fixture holds 1 to 11 levels");
    WorldFixture fixture;
    for (int index = 0; index < levelCount; ++index) {
        const auto [x, z] = LevelPoint(index);
        fixture.levels.push_back({LevelId(index), fmt::format("levels/fixture_{}.level", LevelId(index)),
                                  LevelMaker(index).Make(), x, z});
    }
    std::ifstream file(contentRoot / "scenes" / "Dungeon.json");
    // A scene file that can't be opened is not checked for separately; parsing the empty stream
    // throws.
    nlohmann::json scene = nlohmann::json::parse(file);
    // The shipped levels go, with everything that names one of them.
    std::set<std::string> shipped;
    // The ids are collected in a pass of their own, because an object may come earlier in the list
    // than the level it names.
    for (const nlohmann::json& object : scene["objects"])
        if (object.value("generate", "") == "Level") shipped.insert(object.value("id", ""));
    nlohmann::json objects = nlohmann::json::array();
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("generate", "") == "Level" || MentionsAny(object, shipped)) continue;
        if (object.value("template", "") == "Hero") {
            // On the first level's point, looking east along its middle hall.
            const FixtureLevel& first = fixture.levels.front();
            object["position"] = {first.x, 0, first.z};
            object["rotation"] = {0, 90, 0};
        }
        objects.push_back(std::move(object));
    }
    for (const FixtureLevel& level : fixture.levels) {
        // A level's position belongs to its cell 0,0, so it is moved back by 4 * 18 = 72 on both
        // axes to bring cell 18,18 onto the level's point. Level 1, at 0,0, is placed at -72,-72.
        const float corner = 4.0f * kMiddle;
        objects.push_back({{"generate", "Level"},
                           {"name", LevelName(static_cast<int>(&level - fixture.levels.data()))},
                           {"id", level.id},
                           {"file", level.file},
                           {"position", {level.x - corner, 0, level.z - corner}}});
    }
    // The old list was moved from object by object above, so it has to be replaced before the
    // scene is dumped.
    scene["objects"] = std::move(objects);
    fixture.dungeonScene = scene.dump(2);
    return fixture;
}

void AddWorldFixture(engine::Content& content, const WorldFixture& fixture) {
    for (const FixtureLevel& level : fixture.levels)
        content.AddFile(level.file, level.text);
    content.AddScene("Dungeon", fixture.dungeonScene);
}

void WriteWorldFixture(const std::filesystem::path& contentRoot, const WorldFixture& fixture,
                       const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Whatever the folder held is deleted first. Links from an earlier run are removed as links;
    // the content they point to stays.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A relative link target would be resolved from the link's own folder, so the links need
    // absolute paths.
    const fs::path root = fs::absolute(contentRoot);
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // These two become real folders with a link per file, so files can be added or swapped
        // here without touching the game's own folders. Other entries are linked whole.
        if (name == "scenes" || name == "levels") {
            fs::create_directories(folder / name);
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
                fs::create_symlink(file.path(), folder / name / file.path().filename());
        } else {
            fs::create_directory_symlink(entry.path(), folder / name);
        }
    }
    // The link must go before the new scene is written: opening it for writing would follow it and
    // overwrite the game's own Dungeon.json.
    fs::remove(folder / "scenes" / "Dungeon.json");
    std::ofstream(folder / "scenes" / "Dungeon.json") << fixture.dungeonScene;
    for (const FixtureLevel& level : fixture.levels)
        std::ofstream(folder / level.file) << level.text;
}

} // namespace bench
