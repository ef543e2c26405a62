// playbot [SEED] [--until-level N] [--game PROGRAM]: plays the headless game from the intro with
// a fresh data folder, through the real input: it presses a key at the intro, clicks New game,
// and walks the solver's goals in order on walks it plans itself on the level cells, stepping
// and turning with the movement keys only, striking what stands in its way and clicking what it
// is to take or work. It ends with "reached Outro after N s of game time, level L, secrets S/23"
// (or, with --until-level, once the hero stands on that level), else exit status 1 and
// "stuck: level L cell X,Z: goal G" with the last state.

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/inventory/ItemTable.h"
#include "game/level/LevelCells.h"
#include "game/story/Wizard.h"
#include "tools/playbot/Planner.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStrikesBeforeGivingUp = 40;
constexpr int kBlockedTriesBeforeGivingUp = 12;

// What one `state` reply says, as far as the bot reads it.
struct HeroState {
    std::vector<std::string> lines;
    std::string scene;
    int moveState = 0;
    bool frozen = false;
    bool hasHero = false;
    double x = 0, y = 0, z = 0;
    int heading = 0; // 0 north .. 3 west
    int level = -1;
    std::string levelName;
    int heroLevel = 0;
    double hitPoints = 0, maxHitPoints = 0;
    std::vector<std::pair<int, int>> inventory; // slot, item ID
    int secrets = 0;
    std::vector<std::pair<double, double>> enemies; // world x, z
    std::string text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

std::string After(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : std::string();
}

void Parse(HeroState& state) {
    for (const std::string& line : state.lines) {
        if (line.starts_with("scene = ")) state.scene = After(line, "scene = ");
        else if (line.starts_with("moveState = ")) state.moveState = std::atoi(After(line, "moveState = ").c_str());
        else if (line.starts_with("input frozen = ")) state.frozen = After(line, "input frozen = ") == "true";
        else if (line.starts_with("hero position = (")) {
            state.hasHero = std::sscanf(line.c_str(), "hero position = (%lf, %lf, %lf)", &state.x, &state.y, &state.z) == 3;
        } else if (line.starts_with("hero heading = ")) {
            const double degrees = std::atof(After(line, "hero heading = ").c_str());
            state.heading = ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
        } else if (line.starts_with("level = ")) {
            std::istringstream words(After(line, "level = "));
            words >> state.level;
            std::getline(words >> std::ws, state.levelName);
        } else if (line.starts_with("experience = ")) {
            const auto at = line.find("level = ");
            if (at != std::string::npos) state.heroLevel = std::atoi(line.c_str() + at + 8);
        } else if (line.starts_with("hit points = ")) {
            std::sscanf(line.c_str(), "hit points = %lf/%lf", &state.hitPoints, &state.maxHitPoints);
        } else if (line.starts_with("inventory =")) {
            std::istringstream words(After(line, "inventory ="));
            std::string slot;
            int index = 0, item = 0;
            while (words >> slot)
                if (std::sscanf(slot.c_str(), "%d:%d", &index, &item) == 2) state.inventory.emplace_back(index, item);
        } else if (line.starts_with("totals = ")) {
            const auto at = line.find("secrets ");
            if (at != std::string::npos) state.secrets = std::atoi(line.c_str() + at + 8);
        } else if (line.starts_with("enemies =")) {
            std::istringstream words(After(line, "enemies ="));
            std::string enemy;
            while (words >> enemy) {
                const auto at = enemy.find('@');
                double ex = 0, ez = 0;
                if (at != std::string::npos && std::sscanf(enemy.c_str() + at + 1, "%lf,%lf", &ex, &ez) == 2)
                    state.enemies.emplace_back(ex, ez);
            }
        }
    }
}

// The headless game as a child process, one script line at a time.
class Game {
public:
    Game(const std::string& program, const std::filesystem::path& data) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("cannot make pipes");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("cannot start the game");
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            const int log = open((data / "game-log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) dup2(log, 2);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string dataArg = data.string();
            execl(program.c_str(), program.c_str(), "--headless", "--data-dir", dataArg.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~Game() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    void Send(const std::string& line) {
        if (trace) std::fprintf(stderr, "> %s\n", line.c_str());
        std::fprintf(in_, "%s\n", line.c_str());
        std::fflush(in_);
        if (line.starts_with("seconds ")) gameSeconds_ += std::atof(line.c_str() + 8);
        else if (line.starts_with("frames ")) gameSeconds_ += std::atof(line.c_str() + 7) / 60.0;
        else if (line.starts_with("tap ")) gameSeconds_ += 1.0 / 60.0;
        else if (line.starts_with("click ")) gameSeconds_ += 2.0 / 60.0;
    }
    // Sends `state` and reads the replies up to its last line; what came before it (errors of the
    // commands sent since) is kept in `earlier`.
    HeroState Sync() {
        Send("state");
        HeroState state;
        earlier.clear();
        bool inState = false;
        char buffer[65536];
        while (std::fgets(buffer, sizeof buffer, out_)) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (line.starts_with("scene = ")) {
                inState = true;
                state.lines.clear();
            }
            (inState ? state.lines : earlier).push_back(line);
            if (line.starts_with("difficulty = ")) break;
        }
        if (trace) {
            for (const std::string& line : earlier) std::fprintf(stderr, "< %s\n", line.c_str());
            for (const std::string& line : state.lines)
                if (line.starts_with("hero ")) std::fprintf(stderr, "< %s\n", line.c_str());
        }
        if (state.lines.empty()) throw std::runtime_error("the game ended without answering `state`");
        Parse(state);
        return state;
    }
    double GameSeconds() const { return gameSeconds_; }
    std::vector<std::string> earlier;
    bool trace = false;

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    double gameSeconds_ = 0;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

class Bot {
public:
    Bot(const game::LevelModel& model, std::vector<playbot::Goal> goals, int secretsInWorld, std::vector<game::ItemRow> items,
        Game& game, int untilLevel)
        : model_(model), goals_(std::move(goals)), secretsInWorld_(secretsInWorld), game_(game), untilLevel_(untilLevel) {
        for (game::ItemRow& row : items) items_[row.itemID] = std::move(row);
    }

    int Play() {
        game_.Send("seconds 1");
        game_.Send("tap return"); // the intro's line is cut short by a key
        game_.Send("seconds 2.1");
        state_ = game_.Sync();
        for (int wait = 0; state_.scene != "MainMenu" && wait < 10; ++wait) Wait(0.5);
        if (state_.scene != "MainMenu") return Stuck("the main menu");
        game_.Send("click \"Canvas/Menu/New Game\"");
        // The wizard's opening holds the hero until he has spoken.
        for (int wait = 0; wait < 120 && (state_.scene != "Dungeon" || state_.frozen || !state_.hasHero); ++wait) Wait(1);
        if (state_.scene != "Dungeon" || state_.frozen) return Stuck("the end of the opening");

        for (const playbot::Goal& goal : goals_) {
            if (Finished()) return Done();
            if (!Reach(goal))
                return Finished() ? Done() : Stuck(state_.scene == "HeroDies" ? goal.label + " (the hero died)" : goal.label);
        }
        for (int wait = 0; wait < 60 && !Finished(); ++wait) Wait(1);
        return Finished() ? Done() : Stuck("the outro");
    }

private:
    bool Finished() const {
        if (state_.scene == "Outro") return true;
        return untilLevel_ >= 0 && state_.scene == "Dungeon" && state_.level >= untilLevel_;
    }
    int Done() {
        if (state_.scene == "Outro") {
            std::printf("reached Outro after %.0f s of game time, level %d, secrets %d/%d\n", game_.GameSeconds(),
                        lastHeroLevel_, lastSecrets_, secretsInWorld_);
        } else {
            const auto [level, column, row] = CellNow() >= 0 ? model_.CellOf(CellNow()) : std::array<int, 3>{-1, -1, -1};
            std::printf("reached level %d (%s) after %.0f s of game time, cell %d,%d\n", state_.level,
                        state_.levelName.c_str(), game_.GameSeconds(), column, row);
        }
        return 0;
    }
    // Where the hero last stood in the dungeon, and the goal he was after.
    int Stuck(const std::string& goal) {
        const auto [level, column, row] = lastCell_ >= 0 ? model_.CellOf(lastCell_) : std::array<int, 3>{-1, -1, -1};
        std::printf("stuck: level %d cell %d,%d: goal %s\n%s", lastLevel_, column, row, goal.c_str(), state_.text().c_str());
        return 1;
    }
    void Wait(double seconds) {
        game_.Send(fmt::format("seconds {}", seconds));
        Refresh();
    }
    void Refresh() {
        state_ = game_.Sync();
        if (state_.scene == "Dungeon") {
            lastHeroLevel_ = state_.heroLevel;
            lastSecrets_ = state_.secrets;
            lastLevel_ = state_.level;
            if (const int cell = CellNow(); cell >= 0) lastCell_ = cell;
        }
    }
    // The open cell the hero stands on, or -1.
    int CellNow() const {
        if (!state_.hasHero) return -1;
        for (std::size_t level = 0; level < model_.levels.size(); ++level) {
            const game::LevelCells* cells = model_.levels[level].cells;
            if (!cells) continue;
            const auto cell = cells->NearestCell({static_cast<float>(state_.x), static_cast<float>(state_.y), static_cast<float>(state_.z)});
            if (!cell || cell->kind != game::LevelCells::kOpen) continue;
            if (std::abs(cell->centre.x - state_.x) > 1 || std::abs(cell->centre.z - state_.z) > 1 ||
                std::abs(cell->centre.y - state_.y) > 2)
                continue;
            return model_.CellIndex(static_cast<int>(level), cell->column, cell->row);
        }
        return -1;
    }
    // Steps, turns and strikes until the move is over.
    void Settle() {
        for (int wait = 0; wait < 40; ++wait) {
            game_.Send("frames 6");
            Refresh();
            if (state_.moveState == 0 && !state_.frozen) return;
        }
    }
    void Face(int heading) {
        const int turn = (heading - state_.heading + 4) % 4;
        if (turn == 0) return;
        game_.Send(turn == 1 ? "tap d" : turn == 3 ? "tap a" : "tap q");
        Settle();
    }
    bool EnemyOn(int cell) const {
        const auto [level, column, row] = model_.CellOf(cell);
        const engine::Vector3 centre = model_.levels[static_cast<std::size_t>(level)].cells->CellCentre(column, row);
        for (const auto& [x, z] : state_.enemies)
            if (std::abs(x - centre.x) < 1 && std::abs(z - centre.z) < 1) return true;
        return false;
    }
    // The heading of an enemy on a cell beside the hero's that he can step to, or -1.
    int EnemyBeside(int here) const {
        for (int heading = 0; heading < 4; ++heading) {
            const int beside = model_.Neighbour(here, heading);
            if (beside >= 0 && model_.open[static_cast<std::size_t>(beside)] &&
                !model_.stepWalled[static_cast<std::size_t>(here)][static_cast<std::size_t>(heading)] && EnemyOn(beside))
                return heading;
        }
        return -1;
    }
    bool Passable(int thing, bool strict) const {
        const game::ModelThing& blocker = model_.things[static_cast<std::size_t>(thing)];
        using game::ThingKind;
        const bool gate = blocker.kind == ThingKind::KeyDoor || blocker.kind == ThingKind::HandDoor ||
                          blocker.kind == ThingKind::GemDoor || blocker.kind == ThingKind::BoulderDoor ||
                          blocker.kind == ThingKind::PlateDoor || blocker.kind == ThingKind::SpiderDoor ||
                          blocker.kind == ThingKind::SinkingWall || blocker.kind == ThingKind::Boulder;
        return !strict || !gate || blocker.startsOpen || worked_.contains(thing);
    }
    bool AtGoal(const playbot::Goal& goal, int cell) const {
        const bool wayOn = goal.kind == game::ThingKind::Stairs || goal.kind == game::ThingKind::Drop ||
                           goal.kind == game::ThingKind::Teleporter;
        if (wayOn && cell >= 0 && model_.cellLevel[static_cast<std::size_t>(cell)] != goal.level) return true;
        return std::find(goal.cells.begin(), goal.cells.end(), cell) != goal.cells.end();
    }
    bool Heals(int item) const {
        const auto row = items_.find(item);
        constexpr int kHealKind = 4, kHealAndManaKind = 6; // the table's "heal" and "both"
        return row != items_.end() && (row->second.equipType == kHealKind || row->second.equipType == kHealAndManaKind);
    }
    // What the hero wears and where: the table's kind, its equipment slot and the slot's name.
    struct Wearable {
        int kind;
        int slot;
        const char* slotName;
    };
    static constexpr std::array<Wearable, 5> kWearables{{{1, 0, "Weapon Slot"}, {2, 2, "Armor Slot"}, {7, 3, "Helmet Slot"},
                                                          {8, 4, "Leg Slot"}, {9, 5, "Feet Slot"}}};
    // How good an item is in its equipment slot (a weapon's damage, else its armour), or 0 when
    // it is worn in none.
    int Worth(int item, const Wearable& wearable) const {
        const auto row = items_.find(item);
        if (row == items_.end() || row->second.equipType != wearable.kind) return 0;
        return wearable.kind == 1 ? row->second.damage : std::max(row->second.armor, 1);
    }
    // Whether an item is better than what its slot holds now.
    bool Better(int item) const {
        for (const Wearable& wearable : kWearables) {
            const int worth = Worth(item, wearable);
            if (worth == 0) continue;
            int worn = 0;
            for (const auto& [slot, held] : state_.inventory)
                if (slot == wearable.slot) worn = Worth(held, wearable);
            return worth > worn;
        }
        return false;
    }
    // On a level first come to, the food, potions and better weapons and armour lying near the way are taken
    // first, and the best of each is worn.
    void TakeUsefulPickups() {
        const int here = CellNow();
        if (here < 0 || !levelsSearched_.insert(state_.level).second) return;
        constexpr std::size_t kFarthestErrand = 40; // cells
        std::set<int> tried;
        for (;;) {
            std::vector<int> path;
            int chosen = -1;
            for (std::size_t index = 0; index < model_.things.size(); ++index) {
                const game::ModelThing& thing = model_.things[index];
                if (thing.kind != game::ThingKind::Pickup || tried.contains(static_cast<int>(index))) continue;
                if (thing.level != model_.cellLevel[static_cast<std::size_t>(CellNow() >= 0 ? CellNow() : here)]) continue;
                if (!Heals(thing.itemID) && !Better(thing.itemID)) continue;
                std::vector<int> cells = thing.clickCells;
                cells.push_back(model_.CellIndex(thing.level, thing.column, thing.row));
                std::vector<int> walk = playbot::FindPath(model_, CellNow(), cells, [&](int blocker) { return Passable(blocker, true); });
                if (walk.empty() || walk.size() > kFarthestErrand || (!path.empty() && walk.size() >= path.size())) continue;
                path = std::move(walk);
                chosen = static_cast<int>(index);
            }
            if (chosen < 0) return;
            tried.insert(chosen);
            const playbot::Goal errand = playbot::GoalOf(model_, chosen);
            if (!Reach(errand, false)) return;
            WearBest();
        }
    }
    void WearBest() {
        for (const Wearable& wearable : kWearables) {
            int worn = 0, best = 0, bestSlot = -1, bestItem = 0;
            for (const auto& [slot, item] : state_.inventory) {
                if (slot == wearable.slot) worn = Worth(item, wearable);
                else if (slot >= 6 && Worth(item, wearable) > best) best = Worth(item, wearable), bestSlot = slot, bestItem = item;
            }
            if (bestSlot < 0 || best <= worn) continue;
            game_.Send("tap i");
            game_.Send("seconds 0.5");
            game_.Send(fmt::format("drag \"Canvas/Inventory Page/Bag/Bag Slot {}/Item{}(Clone)\" \"Canvas/Inventory Page/Equipment/{}\"",
                                   bestSlot, bestItem, wearable.slotName));
            game_.Send("tap escape");
            Wait(0.5);
        }
    }
    // Below half his hit points the hero eats or drinks what heals, from the bag.
    void HealWhenHurt() {
        if (state_.maxHitPoints <= 0 || state_.hitPoints * 2 >= state_.maxHitPoints) return;
        for (const auto& [slot, item] : state_.inventory)
            if (slot >= 6 && Heals(item)) {
                game_.Send(fmt::format("use {}", slot));
                Wait(0.2);
                return;
            }
    }
    bool Reach(const playbot::Goal& goal, bool mayRunErrands = true) {
        int blocked = 0, strikes = 0;
        while (!Finished()) {
            if (state_.scene != "Dungeon") return false; // the hero died
            HealWhenHurt();
            if (mayRunErrands) TakeUsefulPickups();
            const int here = CellNow();
            if (here < 0) {
                Wait(0.5); // a fall or the stairs' fade under way
                if (++blocked > kBlockedTriesBeforeGivingUp) return false;
                continue;
            }
            if (AtGoal(goal, here)) break;
            if (const int heading = EnemyBeside(here); heading >= 0 && strikes++ < kStrikesBeforeGivingUp) {
                Face(heading);
                game_.Send("tap 1");
                Wait(0.6);
                continue;
            }
            std::vector<int> path = playbot::FindPath(model_, here, goal.cells, [&](int thing) { return Passable(thing, true); });
            if (path.empty())
                path = playbot::FindPath(model_, here, goal.cells, [&](int thing) { return Passable(thing, false); });
            if (path.size() < 2) return false;
            const int next = path[1];
            Face(playbot::StepHeading(model_, here, next));
            game_.Send("tap s");
            Settle();
            const int now = CellNow();
            if (now != here) {
                blocked = 0;
                continue;
            }
            // Something stands in the way: strike an enemy, else wait for a door and try again.
            if (EnemyOn(next) && strikes++ < kStrikesBeforeGivingUp) {
                game_.Send("tap 1");
                Wait(0.6);
                continue;
            }
            // A key door: its keyhole, on whichever side the hero stands.
            const int blocker = model_.stepBlocker[static_cast<std::size_t>(here)][static_cast<std::size_t>(state_.heading)];
            if (blocker >= 0 && model_.things[static_cast<std::size_t>(blocker)].kind == game::ThingKind::KeyDoor && blocked < 2) {
                const std::string& door = model_.things[static_cast<std::size_t>(blocker)].object;
                game_.Send(fmt::format("click {} DoorKey.KeyCollider{}", Quoted(door), blocked + 1));
                Wait(1.5);
                ++blocked;
                continue;
            }
            if (++blocked > kBlockedTriesBeforeGivingUp) return false;
            Wait(0.5);
        }
        if (Finished()) return true;
        if (goal.thing >= 0 && (goal.click || goal.kind == game::ThingKind::Container)) {
            const int here = CellNow();
            const game::ModelThing& thing = model_.things[static_cast<std::size_t>(goal.thing)];
            if (const int heading = playbot::StepHeading(model_, here, model_.CellIndex(thing.level, thing.column, thing.row)); heading >= 0)
                Face(heading);
            if (goal.kind == game::ThingKind::Container) {
                // Standing before it opens it; what it held appears above it, to be clicked.
                Wait(1);
                // Which way the chest stands is not known here: the hero turns until the click finds it.
                for (int turn = 0; thing.itemID > 0 && turn < 4; ++turn) {
                    game_.Send(fmt::format("click \"Item{}World(Clone)\"", thing.itemID));
                    Wait(0.5);
                    if (std::none_of(game_.earlier.begin(), game_.earlier.end(),
                                     [](const std::string& line) { return line.find("error:") != std::string::npos; }))
                        break;
                    game_.Send("tap d");
                    Settle();
                }
            } else {
                game_.Send("click " + Quoted(goal.object));
                Wait(0.5);
            }
        }
        if (goal.thing >= 0) worked_.insert(goal.thing);
        return true;
    }

    const game::LevelModel& model_;
    std::vector<playbot::Goal> goals_;
    int secretsInWorld_ = 0;             // the secrets the solver found within reach
    std::map<int, game::ItemRow> items_; // by item ID
    std::set<int> levelsSearched_;        // the levels whose useful pickups were sought
    Game& game_;
    int untilLevel_ = -1;
    HeroState state_;
    std::set<int> worked_;
    int lastHeroLevel_ = 1;
    int lastLevel_ = 0;
    int lastCell_ = -1;
    int lastSecrets_ = 0;
};

std::string GameNextToThisProgram() {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path() / ".." / ".." / "draskmere").lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    long seed = 1;
    int untilLevel = -1;
    bool trace = false;
    std::string program = GameNextToThisProgram();
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--until-level" && index + 1 < argc) untilLevel = std::atoi(argv[++index]);
        else if (argument == "--game" && index + 1 < argc) program = argv[++index];
        else if (argument == "--trace") trace = true;
        else if (!argument.empty() && std::isdigit(static_cast<unsigned char>(argument[0]))) seed = std::atol(argument.c_str());
        else {
            std::fprintf(stderr, "usage: playbot [SEED] [--until-level N] [--game PROGRAM] [--trace]\n");
            return 2;
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / fmt::format("draskmere-playbot-{}", getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "game");
    engine::Files::SetDataFolder(data / "plan");
    engine::Log::SetQuiet(true);

    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(engine::Content::DefaultRoot());
    game::AddGameGenerators(content);
    int status = 1;
    try {
        engine::World world(content);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        game::Wizard::skipOpening = true;
        if (!world.LoadSceneNow(game::kSolvedScene)) {
            std::fprintf(stderr, "playbot: the scene %s does not load\n", game::kSolvedScene);
            return 1;
        }
        const game::LevelModel model = game::LevelModel::Read(world);
        const game::Solution solution = game::SolveLevels(model);
        std::vector<playbot::Goal> goals = playbot::PlanGoals(model, solution);
        std::vector<game::ItemRow> items;
        std::string itemText, itemErrors;
        if (content.ReadFile(game::kItemTableFile, itemText, itemErrors))
            game::ReadItemTable(game::kItemTableFile, itemText, nullptr, items, itemErrors);
        std::fprintf(stderr, "playbot: seed %ld, %zu goals on a route of %zu cells\n", seed, goals.size(), solution.route.size());
        if (trace)
            for (const playbot::Goal& goal : goals)
                std::fprintf(stderr, "goal: %s (%s) on level %d, %zu cells%s\n", goal.label.c_str(), goal.object.c_str(),
                             goal.level, goal.cells.size(), goal.click ? ", clicked" : "");
        Game game(program, data / "game");
        game.trace = trace;
        game.Send(fmt::format("seed {}", seed));
        Bot bot(model, std::move(goals), solution.secrets, std::move(items), game, untilLevel);
        status = bot.Play();
    } catch (const std::exception& error) {
        std::printf("stuck: %s\n", error.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
