// Saving and loading a dungeon of 5,000 saveable entities, each with one component record (a
// flag and a position, like a door's) and its metadata: collect, write the file, read it back,
// apply it.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/Files.h"
#include "game/GameTypes.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveRecordTypes.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveablePrefabs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using namespace engine;

// Also the divisor for bytes_per_entity. The doors stand in rows of 100, so 5,000 of them fill 50
// rows.
constexpr int kEntities = 5000;

class BenchDoor : public Component, public game::ISaveable {
public:
    // The position is written to give the record a realistic size. LoadState reads back only the
    // flag.
    struct DoorData {
        bool doorOpen = false;
        game::Vector3Data position;
        static void DeclareFields(game::SaveFields<DoorData>& fields) {
            fields.Field("doorOpen", &DoorData::doorOpen).Field("position", &DoorData::position);
        }
    };
    bool doorOpen = false;
    game::SaveRecord SaveState() override {
        return game::SaveRecord::Of(DoorData{doorOpen, game::Vector3Data(transform().Position())});
    }
    // A record that holds some other type gives a null pointer here, and the door then keeps the
    // state it had.
    void LoadState(const game::SaveRecord& state) override {
        if (const auto* data = state.As<DoorData>()) doorOpen = data->doorOpen;
    }
};

// A world holding the dungeon, its save folder in a temporary data folder.
class SaveBenchWorld {
public:
    // The order matters: the component and record types are registered and the data folder is set
    // before the scene loads, because the scene's JSON names its components by those registered
    // type names.
    SaveBenchWorld() {
        Log::SetEchoLevel(LogLevel::Error);
        game::RegisterGameTypes(TypeRegistry::Global());
        TypeRegistry::Global().Add<BenchDoor>("BenchDoor");
        game::SaveRecordTypes::Global().Add<BenchDoor::DoorData>("BenchDoor+DoorData");
        folder_ = std::filesystem::temp_directory_path() / "draskmere-save-bench";
        std::filesystem::create_directories(folder_);
        Files::SetDataFolder(folder_);
        nlohmann::json objects = nlohmann::json::array();
        // One extra object carries the save system. It has no SaveableEntity, so it is not one of
        // the kEntities doors.
        objects.push_back({{"name", "Save Load System"}, {"components", {{{"type", "SaveLoadSystem"}}}}});
        // Each door gets its own m_ID and a place on a grid with a spacing of 4. Door 250, for
        // example, has the ID level1-250-Door, stands at x 200, z 8 (column 50, row 2) and is
        // turned by 180 degrees.
        for (int i = 0; i < kEntities; ++i)
            objects.push_back(
                {{"name", "Door " + std::to_string(i)},
                 {"position", {i % 100 * 4, 0, i / 100 * 4}},
                 {"rotation", {0, 90 * (i % 4), 0}},
                 {"components",
                  {{{"type", "SaveableEntity"}, {"m_ID", "level1-" + std::to_string(i) + "-Door"}},
                   {{"type", "BenchDoor"}}}}});
        content_.AddSceneDocument("BigDungeon", nlohmann::json{{"objects", objects}});
        world_ = std::make_unique<World>(content_);
        world_->AddSystem(std::make_unique<game::SaveablePrefabs>(*world_)); // nothing to re-create
        world_->LoadSceneNow("BigDungeon");
    }
    // The world goes first, while its data folder is still set and on the disk. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~SaveBenchWorld() {
        world_.reset();
        Files::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    World& world() { return *world_; }

private:
    // Declared ahead of world_, which is built from it. Members are destroyed in reverse order, so
    // the content outlives the world.
    Content content_;
    std::unique_ptr<World> world_;
    std::filesystem::path folder_;
};

void BM_SaveFiveThousandEntities(benchmark::State& state) {
    SaveBenchWorld bench;
    for (auto _ : state) { // until the file is on the disk
        game::SaveLoadSystem::SaveNew(bench.world());
        game::SaveLoadSystem::WaitForSaves(bench.world());
    }
    // The last pass of the loop waited for its save, so the file is complete when its size is
    // read.
    const auto bytes = std::filesystem::file_size(game::SaveLoadSystem::fullSavePath(bench.world()));
    state.counters["bytes_per_entity"] = static_cast<double>(bytes) / kEntities;
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveFiveThousandEntities)->Unit(benchmark::kMillisecond);

// The one save is made before the timing starts. Each pass then applies it to the same world,
// which is not reloaded in between, so the doors already stand as the save has them.
void BM_LoadFiveThousandEntities(benchmark::State& state) {
    SaveBenchWorld bench;
    game::SaveLoadSystem::SaveNew(bench.world());
    for (auto _ : state)
        game::SaveLoadSystem::Load(bench.world());
    state.counters["entities"] = kEntities;
}
BENCHMARK(BM_LoadFiveThousandEntities)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The reading part of a load alone: parse and check the whole document.
void BM_ReadFiveThousandEntityDocument(benchmark::State& state) {
    // Collecting the records and making the text happen once, ahead of the loop, so neither counts
    // towards the time.
    SaveBenchWorld bench;
    game::StateDictionary saved;
    game::SaveLoadSystem::SaveState(bench.world(), saved);
    const std::string text = *game::WriteSaveDocument(saved);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::ReadSaveDocument(text));
}
BENCHMARK(BM_ReadFiveThousandEntityDocument)->Unit(benchmark::kMillisecond);

// The writing part of a save alone: the document's text from the records.
void BM_WriteFiveThousandEntityDocument(benchmark::State& state) {
    // The records are collected once and the same dictionary is written again on each pass.
    // DoNotOptimize keeps the unused result from being optimised away.
    SaveBenchWorld bench;
    game::StateDictionary saved;
    game::SaveLoadSystem::SaveState(bench.world(), saved);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::WriteSaveDocument(saved));
}
BENCHMARK(BM_WriteFiveThousandEntityDocument)->Unit(benchmark::kMillisecond);

// Collecting the records of a save alone.
void BM_CollectFiveThousandEntityRecords(benchmark::State& state) {
    SaveBenchWorld bench;
    for (auto _ : state) {
        // A new dictionary for each pass, so the records always go into an empty one. Building and
        // destroying it is part of the measured time.
        game::StateDictionary saved;
        game::SaveLoadSystem::SaveState(bench.world(), saved);
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_CollectFiveThousandEntityRecords)->Unit(benchmark::kMillisecond);

} // namespace
