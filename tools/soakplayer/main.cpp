// soakplayer SECONDS [SEED] [--trace]: a random player of the headless Dungeon at full speed.
// It steps, turns, holds keys, looks around, clicks what the screen and the world offer, drags
// inventory icons, types console commands, saves, loads and changes scenes, for SECONDS of game
// time, drawing every choice from SEED, so a seed replays the same run. --trace prints each
// action as the script line that does it (mouse looks as comments). Ends with
// "soak: N s of game time, R reports, RSS A MB -> B MB": R counts errors the game logged and
// commands that threw; A is the memory after the first minute, B at the end. Then "soak: heap in
// use A MB -> B MB" at the same two moments: what the game's live allocations hold, which is what
// grows when the game leaks (the RSS also counts freed memory the allocator keeps, and under ASan
// its quarantine of freed blocks, so it climbs for a while without a leak).

#include "engine/EngineTypes.h"
#include "engine/core/ProcessMemory.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/services/AssetFolder.h"
#include "engine/services/Files.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"
#include "game/GameBindings.h"
#include "game/GameCommands.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/inventory/InventoryDrop.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/ItemTable.h"
#include "game/world/Clickable.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kSettleSeconds = 60;        // memory is measured from the end of the first minute
constexpr int kFramesAwayFromDungeon = 1800; // then the player walks back in through a scene load

constexpr std::array kMoveKeys = std::to_array<std::string_view>({"s", "x", "z", "c", "a", "d"});
constexpr std::array kHandAndPageKeys =
    std::to_array<std::string_view>({"1", "2", "3", "i", "m", "b", "escape", "w", "e"});
constexpr std::array kScenes =
    std::to_array<std::string_view>({"Intro", "MainMenu", "Dungeon", "HeroDies", "Outro"});
constexpr std::array kConsoleLines = std::to_array<std::string_view>(
    {"HELP", "VERSION", "GOD", "HEAL", "NOCLIP", "COLLIDERS", "KILLALL", "GIVE xp 500", "GIVE strength 3",
     "GIVE luck 2", "DIE", "NOSUCHCOMMAND", "GIVE", "DESTROY Nothing"});

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

class SoakPlayer {
public:
    SoakPlayer(engine::World& world, std::uint32_t seed, bool trace)
        : world_(world), dice_(seed), runner_(world_, replies_), trace_(trace) {
        game::AddGameCommands(runner_, world_);
        world_.ReseedDice(seed);
        for (const std::string& name : game::ItemWorldTemplateNames(world_.content()))
            for (int id = 1; id < game::kItemTableSize; ++id)
                if (name == game::ItemWorldTemplateName(id)) itemIDs_.push_back(id);
    }

    void Play(double seconds) {
        while (GameSeconds() < seconds) {
            if (!settled_ && GameSeconds() >= kSettleSeconds) {
                settled_ = true;
                settledMegabytes_ = engine::ReadProcessMemory().residentMb;
                settledHeapMegabytes_ = engine::ReadProcessMemory().heapInUseMb;
            }
            PlayOneAction();
            ComeBackToTheDungeon();
        }
        if (!settled_) {
            settledMegabytes_ = engine::ReadProcessMemory().residentMb;
            settledHeapMegabytes_ = engine::ReadProcessMemory().heapInUseMb;
        }
    }

    double GameSeconds() const { return static_cast<double>(frames_) * kFrame; }
    double SettledMegabytes() const { return settledMegabytes_; }
    double SettledHeapMegabytes() const { return settledHeapMegabytes_; }
    int Reports() const { return threw_ + LoggedErrors(); }

private:
    int Pick(std::size_t count) { return dice_.Range(0, static_cast<int>(count)); }
    template <class List> auto PickFrom(const List& list) {
        return list[static_cast<std::size_t>(Pick(list.size()))];
    }

    void Run(const std::string& line) {
        if (trace_) std::cout << line << '\n';
        replies_.str({});
        runner_.RunLine(line, ++lines_);
        const std::string reply = replies_.str();
        if (reply.find("\" failed: ") != std::string::npos) {
            ++threw_;
            std::cerr << "soak: " << line << ": " << reply;
        }
        if (trace_ && reply.find(": error: ") == std::string::npos && !reply.empty())
            std::cout << "# " << reply;
    }

    void Frames(int count) {
        Run(fmt::format("frames {}", count));
        frames_ += count;
    }

    void PlayOneAction() {
        const int roll = dice_.Range(0, 100);
        if (roll < 30) {
            Run(fmt::format("tap {}", PickFrom(kMoveKeys)));
            Frames(dice_.Range(1, 40));
        } else if (roll < 38) {
            const std::string_view key = PickFrom(kMoveKeys);
            Run(fmt::format("key {} down", key));
            Frames(dice_.Range(10, 120));
            Run(fmt::format("key {} up", key));
        } else if (roll < 46) {
            Run(fmt::format("tap {}", PickFrom(kHandAndPageKeys)));
            Frames(dice_.Range(1, 50));
        } else if (roll < 60) {
            ClickSomething();
        } else if (roll < 68) {
            DragAnIcon();
        } else if (roll < 72) {
            LookAround();
        } else if (roll < 77) {
            Run(fmt::format("console {}", PickFrom(kConsoleLines)));
            Frames(dice_.Range(1, 30));
        } else if (roll < 82) {
            if (!itemIDs_.empty()) Run(fmt::format("pickup {}", PickFrom(itemIDs_)));
            Run(fmt::format("use {}", dice_.Range(0, 32)));
            Frames(dice_.Range(1, 20));
        } else if (roll < 86) {
            Run(fmt::format("teleport {} {} {}", dice_.Range(-360, 200), dice_.Range(-200, 200),
                            90 * dice_.Range(0, 4)));
            Frames(dice_.Range(1, 20));
        } else if (roll < 91) {
            // A player cannot save in a scene before it has shown its first frame (the game refuses).
            if (world_.SceneFramesRun() == 0) Frames(1);
            Run("save");
            Frames(dice_.Range(1, 30));
        } else if (roll < 94) {
            Run("load");
            Frames(dice_.Range(30, 200));
        } else if (roll < 96) {
            const std::string_view scene = PickFrom(kScenes);
            if (trace_) std::cout << "# scene " << scene << '\n';
            world_.LoadScene(std::string(scene));
            Frames(dice_.Range(1, 120));
        } else if (roll < 98) {
            Run(fmt::format("timescale {}", PickFrom(std::array{"0", "0.5", "1", "1", "2", "4"})));
            Frames(dice_.Range(1, 60));
        } else {
            Run(fmt::format("pointer {} {}", dice_.Range(0, 1280), dice_.Range(0, 720)));
            Run("mouse 0 down");
            Frames(1);
            Run("mouse 0 up");
            Frames(dice_.Range(1, 20));
        }
    }

    // What a player could click: buttons, toggles and sliders, event triggers, the world's
    // clickable things and the inventory's icons; the runner refuses hidden ones.
    std::vector<std::string> ClickTargets() const {
        std::vector<std::string> paths;
        for (const engine::Selectable* selectable : world_.FindObjectsOfType<engine::Selectable>())
            paths.push_back(selectable->gameObject().Path());
        for (const engine::EventTrigger* trigger : world_.FindObjectsOfType<engine::EventTrigger>())
            paths.push_back(trigger->gameObject().Path());
        for (const game::Clickable* clickable : world_.FindObjectsOfType<game::Clickable>())
            paths.push_back(clickable->gameObject().Path());
        for (const game::InventoryItem* item : world_.FindObjectsOfType<game::InventoryItem>())
            paths.push_back(item->gameObject().Path());
        return paths;
    }

    void ClickSomething() {
        const std::vector<std::string> targets = ClickTargets();
        if (targets.empty()) return Frames(1);
        Run("click " + Quoted(PickFrom(targets)));
        Frames(dice_.Range(1, 40));
    }

    void DragAnIcon() {
        const std::vector<game::InventoryItem*> items = world_.FindObjectsOfType<game::InventoryItem>();
        std::vector<std::string> places;
        for (const game::InventorySlot* slot : world_.FindObjectsOfType<game::InventorySlot>())
            places.push_back(slot->gameObject().Path());
        for (const game::InventoryDrop* drop : world_.FindObjectsOfType<game::InventoryDrop>())
            places.push_back(drop->gameObject().Path());
        if (items.empty() || places.empty()) return Frames(1);
        Run(fmt::format("drag {} {}", Quoted(PickFrom(items)->gameObject().Path()),
                        Quoted(PickFrom(places))));
        Frames(dice_.Range(1, 10));
    }

    // Holds the secondary button and moves the mouse, as looking around does.
    void LookAround() {
        engine::Input& input = world_.System<engine::Input>();
        Run("mouse 1 down");
        const int moves = dice_.Range(5, 60);
        for (int i = 0; i < moves; ++i) {
            const float dx = dice_.Range(-40.0f, 40.0f), dy = dice_.Range(-30.0f, 30.0f);
            if (trace_) std::cout << fmt::format("# mouse moves {} {}\n", dx, dy);
            input.MoveMouse(dx, dy);
            Frames(1);
        }
        Run("mouse 1 up");
        Frames(dice_.Range(1, 30));
    }

    void ComeBackToTheDungeon() {
        if (world_.ActiveSceneName() == "Dungeon") {
            awayFrames_ = 0;
            return;
        }
        if ((awayFrames_ += 1) * 30 < kFramesAwayFromDungeon) return;
        awayFrames_ = 0;
        if (trace_) std::cout << "# scene Dungeon\n";
        Run("timescale 1");
        world_.LoadScene("Dungeon");
        Frames(2);
    }

    static int LoggedErrors() { return static_cast<int>(engine::Log::Count(engine::LogLevel::Error)); }

    engine::World& world_;
    engine::Random dice_;
    std::ostringstream replies_;
    engine::ScriptRunner runner_;
    bool trace_;
    long frames_ = 0;
    std::vector<int> itemIDs_; // the item table's rows
    int lines_ = 0;
    int threw_ = 0;
    int awayFrames_ = 0;
    bool settled_ = false;
    double settledMegabytes_ = 0;
    double settledHeapMegabytes_ = 0;
};

bool ParseWhole(std::string_view text, long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool trace = std::erase(arguments, "--trace") > 0;
    long seconds = 0, seed = 1;
    if (arguments.empty() || arguments.size() > 2 || !ParseWhole(arguments[0], seconds) ||
        (arguments.size() == 2 && !ParseWhole(arguments[1], seed))) {
        std::fprintf(stderr, "usage: soakplayer SECONDS [SEED] [--trace]\n");
        return 2;
    }

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("draskmere-soak-{}", getpid());
    std::filesystem::remove_all(data);
    engine::Files::SetDataFolder(data);
    engine::Log::SetEchoLevel(engine::LogLevel::Error);

    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(engine::Content::DefaultRoot());
    game::AddGameGenerators(content);
    int reports = 0;
    double startMegabytes = 0, endMegabytes = 0, startHeap = 0, endHeap = 0, gameSeconds = 0;
    {
        engine::World world(content);
        engine::KeyBindings bindings = game::GameBindings();
        bindings.Load(data);
        world.System<engine::Input>().SetBindings(bindings);
        world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
        if (const std::filesystem::path assets = engine::FindAssetFolder(); !assets.empty())
            world.System<engine::AudioClips>().SetFolder(assets / "sounds");
        if (!world.LoadSceneNow("Dungeon")) return 1;
        SoakPlayer player(world, static_cast<std::uint32_t>(seed), trace);
        player.Play(static_cast<double>(seconds));
        startMegabytes = player.SettledMegabytes();
        endMegabytes = engine::ReadProcessMemory().residentMb;
        startHeap = player.SettledHeapMegabytes();
        endHeap = engine::ReadProcessMemory().heapInUseMb;
        gameSeconds = player.GameSeconds();
        reports = player.Reports();
    }
    std::filesystem::remove_all(data);
    std::printf("soak: %.0f s of game time, %d reports, RSS %.0f MB -> %.0f MB\n", gameSeconds, reports,
                startMegabytes, endMegabytes);
    std::printf("soak: heap in use %.1f MB -> %.1f MB\n", startHeap, endHeap);
    return reports == 0 ? 0 : 1;
}
