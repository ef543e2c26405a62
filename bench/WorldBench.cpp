// The world at full size: the made-up fixture of full levels (bench/world), one level against
// eleven. Loading the Dungeon, what the main camera gathers to draw each frame, one frame of logic
// while the hero walks and the enemies near him chase, and saving and continuing a late game.

#include "bench/world/WorldFixture.h"
#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StaticRenderers.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/automap/Map.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/GameManager.h"
#include "game/world/Pickup.h"
#include "game/save/SaveLoadSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace engine;

// The fixture's Dungeon in a world of its own, with a temporary data folder.
class FixtureWorld {
public:
    explicit FixtureWorld(int levels)
        : content_(Content::DefaultRoot()), fixture_(bench::MakeWorldFixture(Content::DefaultRoot(), levels)) {
        Log::SetEchoLevel(LogLevel::Error);
        RegisterEngineTypes(TypeRegistry::Global());
        game::RegisterGameTypes(TypeRegistry::Global());
        game::AddGameGenerators(content_);
        bench::AddWorldFixture(content_, fixture_);
        folder_ = std::filesystem::temp_directory_path() / "draskmere-world-bench";
        std::filesystem::create_directories(folder_);
        Files::SetDataFolder(folder_);
        world_ = std::make_unique<World>(content_);
        world_->System<Audio>().UseBackend<RecordingAudioBackend>();
    }
    ~FixtureWorld() {
        world_.reset();
        Files::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool Load() {
        if (!world_->LoadSceneNow("Dungeon")) return false;
        world_->Step(1.0 / 60);
        return true;
    }
    World& world() { return *world_; }
    const bench::WorldFixture& fixture() const { return fixture_; }

    // What a long game leaves: every level's cells mapped (5,000 tiles in all), half the enemies
    // dead and 300 items lying elsewhere than where they started.
    void PlayLateGame() {
        GameObject* pen = world_->CreateObject("Pen");
        const int perLevel = 5000 / static_cast<int>(fixture_.levels.size());
        for (const bench::FixtureLevel& level : fixture_.levels)
            for (int i = 0; i < perLevel; ++i) {
                pen->transform().SetPosition({level.x + 4.0f * static_cast<float>(i % 37 - 18), 0,
                                              level.z + 4.0f * static_cast<float>(i / 37 % 37 - 18)});
                game::Map::Instance->AddDrawMapTile(*pen, i % game::Map::kPatternCount);
            }
        world_->DestroyImmediate(pen);
        int enemy = 0;
        for (game::EnemyAI* ai : world_->FindObjectsOfType<game::EnemyAI>())
            if (enemy++ % 2 == 0) ai->TakeDamage(100000);
        int moved = 0;
        for (game::Pickup* item : world_->FindObjectsOfType<game::Pickup>()) {
            if (moved++ == 300) break;
            item->transform().Translate({0, 0, 4});
        }
        world_->Step(1.0 / 60);
    }

private:
    Content content_;
    bench::WorldFixture fixture_;
    std::unique_ptr<World> world_;
    std::filesystem::path folder_;
};

int EnemiesChasing(World& world) {
    int chasing = 0;
    for (const game::EnemyAI* ai : world.FindObjectsOfType<game::EnemyAI>())
        chasing += ai->enemyChase ? 1 : 0;
    return chasing;
}

void BM_WorldLoadDungeon(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!bench.world().LoadSceneNow("Dungeon")) state.SkipWithError("the Dungeon did not load");
}
BENCHMARK(BM_WorldLoadDungeon)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

// The main camera's view from the first level's middle hall, as the renderer gathers it each frame.
void BM_WorldViewGather(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    bench.world().System<StaticRenderers>(); // as the window has it
    if (!bench.Load()) return state.SkipWithError("the Dungeon did not load");
    const Camera* camera = Camera::Main(bench.world());
    std::size_t drawn = 0;
    for (auto _ : state) {
        const RenderView view = RenderScene::Build(bench.world(), *camera);
        drawn = view.sprites.size();
        for (const MeshBatch& batch : view.batches)
            drawn += batch.draws.size();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_WorldViewGather)->Arg(1)->Arg(11)->Unit(benchmark::kMicrosecond);

// One frame of logic (nothing drawn): the hero walks the first level, turning now and then, and
// eight of its enemies, brought to the edges of the middle hall around him, chase him (he does not
// die of it, so the walk goes on as long as the benchmark runs).
void BM_WorldLogicFrame(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    if (!bench.Load()) return state.SkipWithError("the Dungeon did not load");
    World& world = bench.world();
    game::GameManager::Instance->godMode = true;
    const bench::FixtureLevel& first = bench.fixture().levels.front();
    int brought = 0;
    for (game::EnemyAI* ai : world.FindObjectsOfType<game::EnemyAI>()) {
        const Vector3 at = ai->transform().Position();
        if (std::abs(at.x - first.x) > 72 || std::abs(at.z - first.z) > 72) continue; // another level's
        const float column = static_cast<float>(brought % 4 * 2 - 3), side = brought < 4 ? 3.0f : -3.0f;
        ai->transform().SetPosition({first.x + 4 * column, at.y, first.z + 4 * side});
        if (++brought == 8) break;
    }
    Input& input = world.System<Input>();
    input.PressKey("s");
    std::int64_t frames = 0;
    int chasing = 0;
    for (auto _ : state) {
        if (++frames % 240 == 0) {
            input.ReleaseKey("s");
            input.PressKey("a");
        } else if (frames % 240 == 30) {
            input.ReleaseKey("a");
            input.PressKey("s");
        }
        world.Step(1.0 / 60);
        if (frames % 60 == 0) chasing = std::max(chasing, EnemiesChasing(world));
    }
    state.counters["most_chasing"] = chasing;
}
BENCHMARK(BM_WorldLogicFrame)->Arg(1)->Arg(11)->Unit(benchmark::kMicrosecond);

// What the frame that saves spends (the records gathered and the text made); the file is written
// on the save's own thread, waited for outside the timing.
void BM_WorldSaveLateGame(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    if (!bench.Load()) return state.SkipWithError("the Dungeon did not load");
    bench.PlayLateGame();
    for (auto _ : state) {
        game::SaveLoadSystem::SaveNew(bench.world());
        state.PauseTiming();
        if (!game::SaveLoadSystem::WaitForSaves(bench.world())) state.SkipWithError("the save failed");
        state.ResumeTiming();
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(game::SaveLoadSystem::fullSavePath(bench.world())));
    state.counters["tiles"] = game::Map::TileCount(bench.world());
}
BENCHMARK(BM_WorldSaveLateGame)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

// The same save until the file is on the disk (written, synced and renamed over the old one).
void BM_WorldSaveLateGameOnDisk(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    if (!bench.Load()) return state.SkipWithError("the Dungeon did not load");
    bench.PlayLateGame();
    for (auto _ : state) {
        game::SaveLoadSystem::SaveNew(bench.world());
        if (!game::SaveLoadSystem::WaitForSaves(bench.world())) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_WorldSaveLateGameOnDisk)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

// A continue: the Dungeon comes fresh (timed on its own above), then the save is applied.
void BM_WorldContinueLateGame(benchmark::State& state) {
    FixtureWorld bench(static_cast<int>(state.range(0)));
    if (!bench.Load()) return state.SkipWithError("the Dungeon did not load");
    bench.PlayLateGame();
    game::SaveLoadSystem::SaveNew(bench.world());
    for (auto _ : state) {
        state.PauseTiming();
        bench.world().LoadSceneNow("Dungeon");
        state.ResumeTiming();
        game::SaveLoadSystem::Load(bench.world());
    }
    state.counters["tiles"] = game::Map::TileCount(bench.world());
}
BENCHMARK(BM_WorldContinueLateGame)->Arg(1)->Arg(11)->Unit(benchmark::kMillisecond);

} // namespace
