// An auto-map of 5,000 tiles placed through the map, as a long game leaves it: what the map
// camera gathers to draw, and saving and loading them (each tile an entity re-created from its
// template on load).

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/automap/Map.h"
#include "game/save/SaveLoadSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using namespace engine;

constexpr int kTiles = 5000;

// The map's machinery and page with a save system, in a temporary data folder.
class MapBenchWorld {
public:
    MapBenchWorld() : content_(Content::DefaultRoot()) {
        Log::SetEchoLevel(LogLevel::Error);
        RegisterEngineTypes(TypeRegistry::Global());
        game::RegisterGameTypes(TypeRegistry::Global());
        game::AddGameGenerators(content_);
        folder_ = std::filesystem::temp_directory_path() / "draskmere-map-bench";
        std::filesystem::create_directories(folder_);
        Files::SetDataFolder(folder_);
        content_.AddSceneDocument("MapBench", nlohmann::json::parse(R"({"objects": [
                {"name": "Save Load System", "components": [{"type": "SaveLoadSystem"}]},
                {"template": "Automap"},
                {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"template": "MapView"}]},
                {"name": "Pen"}]})"));
        world_ = std::make_unique<World>(content_);
        Reload();
    }
    ~MapBenchWorld() {
        world_.reset();
        Files::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The scene as a new game has it: no tiles yet.
    void Reload() {
        world_->LoadSceneNow("MapBench");
        world_->Step(1.0 / 60);
    }
    // Tiles of every pattern over a 100 × 50 cell field, the way the map places them.
    void PlaceTiles() {
        GameObject& pen = *world_->Find("Pen");
        for (int i = 0; i < kTiles; ++i) {
            pen.transform().SetPosition(
                {static_cast<float>(i % 100 * 4), 0, static_cast<float>(i / 100 * 4)});
            game::Map::Instance->AddDrawMapTile(pen, i % game::Map::kPatternCount);
        }
    }
    World& world() { return *world_; }

private:
    Content content_;
    std::unique_ptr<World> world_;
    std::filesystem::path folder_;
};

void BM_SaveFiveThousandMapTiles(benchmark::State& state) {
    MapBenchWorld bench;
    bench.PlaceTiles();
    for (auto _ : state) { // until the file is on the disk
        game::SaveLoadSystem::SaveNew(bench.world());
        game::SaveLoadSystem::WaitForSaves(bench.world());
    }
    const auto bytes = std::filesystem::file_size(game::SaveLoadSystem::fullSavePath(bench.world()));
    state.counters["bytes_per_tile"] = static_cast<double>(bytes) / kTiles;
    state.counters["tiles"] = game::Map::TileCount(bench.world());
}
BENCHMARK(BM_SaveFiveThousandMapTiles)->Unit(benchmark::kMillisecond);

// A continue: the scene comes fresh (not timed), then the save re-creates every tile.
void BM_LoadFiveThousandMapTiles(benchmark::State& state) {
    MapBenchWorld bench;
    bench.PlaceTiles();
    game::SaveLoadSystem::SaveNew(bench.world());
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reload();
        state.ResumeTiming();
        game::SaveLoadSystem::Load(bench.world());
    }
    state.counters["tiles"] = game::Map::TileCount(bench.world());
}
BENCHMARK(BM_LoadFiveThousandMapTiles)->Unit(benchmark::kMillisecond);

// What the map camera's frame asks of the processor: gathering the tiles it sees from all 5,000
// (the drawing itself is the window's, measured with the fixture scene in bench/fixtures).
void BM_MapCameraViewOfFiveThousandTiles(benchmark::State& state) {
    MapBenchWorld bench;
    bench.PlaceTiles();
    const Camera* camera = bench.world().FindWithTag("MapCamera")->GetComponentInChildren<Camera>();
    std::size_t drawn = 0;
    for (auto _ : state) {
        const RenderView view = RenderScene::Build(bench.world(), *camera);
        drawn = 0;
        for (const MeshBatch& batch : view.batches)
            drawn += batch.draws.size();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["tiles_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_MapCameraViewOfFiveThousandTiles)->Unit(benchmark::kMicrosecond);

} // namespace
