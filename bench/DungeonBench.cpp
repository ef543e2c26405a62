// The whole first Dungeon stepped headless, as tests and bots run it: the hero walking the
// level with every component, trigger and sequence running, nothing drawn.

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/services/Files.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_DungeonFrameHeadless(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const auto data = std::filesystem::temp_directory_path() / "draskmere-bench-data";
    engine::Files::SetDataFolder(data);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(engine::Content::DefaultRoot());
    game::AddGameGenerators(content);
    engine::World world(content);
    world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
    if (!world.LoadSceneNow("Dungeon")) {
        state.SkipWithError("the Dungeon did not load");
        return;
    }
    // The hero walks up and down the first corridor for as long as the benchmark runs.
    auto& input = world.System<engine::Input>();
    input.PressKey("s");
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (++frames % 240 == 0) {
            input.ReleaseKey("s");
            input.PressKey("a"); // half-turn over two quarter turns, then walk on
        } else if (frames % 240 == 30) {
            input.ReleaseKey("a");
            input.PressKey("s");
        }
        world.Step(1.0 / 60);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    engine::Files::SetDataFolder({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DungeonFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
