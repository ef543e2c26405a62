// Physics at dungeon scale: short ray casts among 20,000 colliders, and one fixed step of 500
// moving trigger bodies among 5,000 trigger volumes.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// Spacing of the grid and also the length of each ray, so a cast from a cell's centre covers 4
// units and can only meet things close by.
constexpr float kCell = 4;

// A 100 × 100 cell level: a floor slab under every cell and a wall on its north side.
void RaycastAmongTwentyThousandColliders(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    Content content;
    World world(content);
    for (int x = 0; x < 100; ++x)
        for (int z = 0; z < 100; ++z) {
            const Vector3 centre(static_cast<float>(x) * kCell, 0, static_cast<float>(z) * kCell);
            GameObject* floor = world.CreateObject("Floor");
            // Half the slab's 0.2 thickness below the cell, which puts the floor's top face at y =
            // 0.
            floor->transform().SetPosition(centre + Vector3(0, -0.1f, 0));
            floor->AddComponent<BoxCollider>()->size = {kCell, 0.2f, kCell};
            GameObject* wall = world.CreateObject("Wall");
            // A 4-unit-high box centred at y = 2 stands from 0 to 4, so rays cast at y = 1 can
            // meet walls but pass above the floors.
            wall->transform().SetPosition(centre + Vector3(0, 2, kCell / 2));
            wall->AddComponent<BoxCollider>()->size = {kCell, kCell, 0.2f};
        }
    Physics& physics = world.System<Physics>();
    // Done once ahead of the timed loop, as no collider moves after this point.
    physics.SyncTransforms();

    // A fixed seed makes each run of the same build cast the same rays, so its timings can be
    // compared.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 99), heading(0, 3);
    const Vector3 headings[4] = {kNorth, -kNorth, kEast, -kEast};
    std::vector<std::pair<Vector3, Vector3>> rays(4096);
    for (auto& [origin, direction] : rays) {
        origin = {static_cast<float>(cell(random)) * kCell, 1, static_cast<float>(cell(random)) * kCell};
        direction = headings[heading(random)];
    }
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division and works only while the ray count is a
        // power of two: 4096 & 4095 is 0, back at the first ray.
        const auto& [origin, direction] = rays[next++ & (rays.size() - 1)];
        RaycastHit hit;
        hits += physics.Raycast(origin, direction, kCell, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["hitShare"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastAmongTwentyThousandColliders);

// 5,000 cell-sized trigger volumes (a 71 × 71 field, less 41) and 500 small moving bodies.
void FixedStepFiveHundredBodiesAmongFiveThousandVolumes(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    Content content;
    World world(content);
    // Columns repeat every 71 volumes. The last one, i = 4999, lands in row 70, column 29, so that
    // row holds 30 volumes and lacks 41. At 4 units wide and 4 apart, neighbours touch without
    // gaps.
    for (int i = 0; i < 5000; ++i) {
        GameObject* volume = world.CreateObject("Volume");
        volume->transform().SetPosition(
            {static_cast<float>(i % 71) * kCell, 2, static_cast<float>(i / 71) * kCell});
        auto* box = volume->AddComponent<BoxCollider>();
        box->size = {kCell, kCell, kCell};
        box->isTrigger = true;
    }
    std::mt19937 random(11);
    // 70 * 4 = 280 is the centre of the last row and column, so movers start within the field's
    // outer edges.
    std::uniform_real_distribution<float> place(0, 70 * kCell), speed(-2, 2);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 500; ++i) {
        GameObject* mover = world.CreateObject("Mover");
        mover->transform().SetPosition({place(random), 1, place(random)});
        mover->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* body = mover->AddComponent<Rigidbody>();
        body->velocity = {speed(random), 0, speed(random)};
        bodies.push_back(body);
    }
    Physics& physics = world.System<Physics>();
    std::size_t steps = 0;
    for (auto _ : state) {
        physics.FixedStep();
        // Velocities flip at steps 1000, 2000 and so on, which sends the bodies back the way they
        // came. The flip is timed as well, but it is just 500 writes in 1,000 steps.
        if (++steps % 1000 == 0)
            for (Rigidbody* body : bodies)
                body->velocity = -body->velocity; // stay on the field
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(FixedStepFiveHundredBodiesAmongFiveThousandVolumes)->Unit(benchmark::kMicrosecond);

} // namespace
