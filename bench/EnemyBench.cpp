// Two hundred enemies awake in one level, every one chasing the hero over the grid: each frame
// runs their distance bands and, as their pauses end, their free-cell rays, steps, blockers and
// strikes. Nothing is drawn.

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"
#include "game/enemies/EnemyAI.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

constexpr int kEnemies = 200;
constexpr int kSide = 32; // cells along each side of the open arena, walled round

// `enemy` is the template each enemy is made from.
std::string ArenaScene(const std::string& enemy) {
    std::string objects = R"({"name": "Hero", "tag": "Hero", "position": [64, 0, 64], "components": [
        {"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Rigidbody", "isKinematic": true}]})";
    for (int i = -1; i <= kSide; ++i)
        for (const auto& [x, z] :
             {std::pair{i, -1}, std::pair{i, kSide}, std::pair{-1, i}, std::pair{kSide, i}})
            objects += fmt::format(R"(, {{"template": "Wall", "position": [{}, 0, {}]}})", 4 * x, 4 * z);
    // Every other cell of every other row, away from the hero's cell.
    int placed = 0;
    for (int row = 0; row < kSide && placed < kEnemies; row += 2)
        for (int column = 0; column < kSide && placed < kEnemies; column += 2) {
            if (row == 16 && column == 16) continue;
            objects += fmt::format(R"(, {{"template": "{}", "position": [{}, 0, {}],
                "set": {{"EnemyAI.awakeDistance": 1000, "EnemyAI.sleepDistance": 2000}}}})",
                                   enemy, 4 * column, 4 * row);
            ++placed;
        }
    return R"({"objects": [)" + objects + "]}";
}

// The chase alone: an enemy with its collider, body and step blocker and nothing to show.
constexpr const char* kBareEnemy = R"({"name": "Bare Rat", "tag": "Enemy", "components": [
    {"type": "BoxCollider", "size": [2.4, 2.4, 2.4]}, {"type": "Rigidbody", "isKinematic": true},
    {"type": "EnemyAI", "tempCollider": "StepBlocker", "maxHealth": 12, "moveDuration": 0.5,
     "delayBetweenMove": 0.5, "delayBetweenAttack": 0.6}]})";

void RunArena(benchmark::State& state, const std::string& enemy) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    game::RegisterGameTypes(engine::TypeRegistry::Global());
    engine::Content content(engine::Content::DefaultRoot());
    game::AddGameGenerators(content);
    content.AddTemplate("BareRat", kBareEnemy);
    content.AddScene("EnemyArena", ArenaScene(enemy));
    engine::World world(content);
    world.System<engine::Audio>().UseBackend<engine::RecordingAudioBackend>();
    world.ReseedDice(1);
    if (!world.LoadSceneNow("EnemyArena")) {
        state.SkipWithError("the arena did not load");
        return;
    }
    for (int frame = 0; frame < 120; ++frame) // all awake and under way
        world.Step(1.0 / 60);
    for (auto _ : state)
        world.Step(1.0 / 60);
    int awake = 0;
    for (const game::EnemyAI* each : world.FindObjectsOfType<game::EnemyAI>())
        awake += each->enemyAwake;
    state.counters["awake"] = awake;
}

void BM_TwoHundredEnemiesChasing(benchmark::State& state) {
    RunArena(state, "BareRat");
}
BENCHMARK(BM_TwoHundredEnemiesChasing)->Unit(benchmark::kMicrosecond);

// The same with the rats of the game: sprites, walk pictures, blood, heart, health bar, map mark.
void BM_TwoHundredRatsChasing(benchmark::State& state) {
    RunArena(state, "Rat");
}
BENCHMARK(BM_TwoHundredRatsChasing)->Unit(benchmark::kMicrosecond);

} // namespace
