// The cost of rebuilding a road over a terrain: the ribbon, its joints, three ray casts per
// corner at worst and the texture layout.
#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "geometry/road.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/physics/terrain_collider.h"

namespace {

void refreshRoad(benchmark::State& state) {
    host::World world;
    auto field =
        std::make_shared<host::HeightField>(host::makeNoiseHeightField(200, 200, 129, host::HeightNoise{}));
    host::GameObject::Create("Terrain").AddComponent<host::TerrainCollider>().setHeightField(field);
    auto& road = host::GameObject::Create("Road").AddComponent<game::Road>();
    road.refreshOnStart = false;
    const int points = int(state.range(0));
    for (int i = 0; i < points; ++i) {
        const float a = float(i) / float(points) * 6.2831855f;
        road.points.push_back({100 + 80 * std::cos(a), 50, 100 + 80 * std::sin(a)});
    }
    road.connectEnds = true;
    for (auto _ : state) {
        road.Refresh();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(refreshRoad)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
