// The engine core's costs: a frame of many running components, and loading a large scene.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;

// A typical small behaviour: a little work each frame, and one sequence waiting on the next frame.
class Ticker : public Component {
public:
    float phase = 0;
    int ticks = 0;
    static void DeclareFields(FieldTable<Ticker>& table) { table.Field("phase", &Ticker::phase); }
    void Start() override { StartSequence(Tick()); }
    void Update() override { phase += Time().Delta(); }
    Sequence Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void BM_FrameOf10000ComponentsWithSequences(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Warning);
    Content content;
    World world(content);
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("Ticker")->AddComponent<Ticker>();
    world.Step(1.0 / 60); // everything started
    for (auto _ : state)
        world.Step(1.0 / 60);
    state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameOf10000ComponentsWithSequences)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Warning);
    TypeRegistry::Global().Add<Ticker>("Ticker");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i)
        objects.push_back({{"name", "Object " + std::to_string(i)},
                           {"position", {i % 100 * 4, 0, i / 100 * 4}},
                           {"rotation", {0, 90, 0}},
                           {"components", {{{"type", "Ticker"}, {"phase", 0.5}}}}});
    const std::string text = nlohmann::json{{"objects", objects}}.dump(2);
    const auto folder = std::filesystem::temp_directory_path() / "draskmere-bench-content";
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "Big.json") << text;
    state.counters["file_kib"] = static_cast<double>(text.size()) / 1024.0;
    for (auto _ : state) {
        auto content = std::make_unique<Content>(folder); // reads and parses the file every time
        auto world = std::make_unique<World>(*content);
        if (!world->LoadSceneNow("Big")) state.SkipWithError("the scene did not load");
        state.PauseTiming(); // tearing the world down is not part of loading
        world.reset();
        content.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

} // namespace
