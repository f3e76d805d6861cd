// Building the waypoint graph of a first-person level: 100 waypoints on two routes across a yard
// of walls on the blocking layers and props on others. The graph is built once when the scene's
// waypoints start (goal: at most 20 ms); beside it, the same graph rebuilt by every waypoint in
// turn, as it would be if each one rebuilt the whole graph when the scene loads (N x N x N tests).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "npc/auto_way_point.h"
#include "npc/npc_types.h"

namespace {

using namespace host;
using game::AutoWayPoint;

constexpr int kWaypoints = 100;
constexpr double kFrame = 1.0 / 60.0;

// A fresh World holding the yard and 100 waypoints shared out over `routes` routes, not yet started.
std::unique_ptr<World> yard(int routes) {
    auto world = std::make_unique<World>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-60, 60), length(2, 12), turn(0, 180);
    for (int i = 0; i < 60; ++i) {
        GameObject& wall = GameObject::Create("Wall");
        wall.layer = (i % 3 == 0) ? 1 : (i % 3 == 1 ? 3 : 0); // a third on a layer that does not block
        wall.transform().setPosition({across(rng), 1.5f, across(rng)});
        wall.transform().setRotation(Quaternion::Euler(0, turn(rng), 0));
        wall.AddComponent<BoxCollider>().setSize({length(rng), 3, 0.4f});
    }
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().setSize({200, 1, 200});
    for (int i = 0; i < kWaypoints; ++i) {
        GameObject& go = GameObject::Create("Waypoint");
        go.transform().setPosition({across(rng), 1, across(rng)});
        auto& w = go.AddComponent<AutoWayPoint>();
        w.waypointGroup = i % routes;
        w.waypointNumber = i / routes + 1;
    }
    return world;
}

struct Setup {
    Setup() {
        log::setEcho(false);
        registerPhysicsTypes();
        game::registerNpcTypes(TypeRegistry::instance());
    }
};

void BM_GraphBuiltOnceAtLoad(benchmark::State& state) {
    static Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = yard(int(state.range(0)));
        state.ResumeTiming();
        world->frame(kFrame); // the waypoints start: one rebuild for all of them
        benchmark::DoNotOptimize(AutoWayPoint::waypointsObj.size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel("goal <= 20 ms for 100 waypoints on " + std::to_string(state.range(0)) + " route(s)");
}
BENCHMARK(BM_GraphBuiltOnceAtLoad)->Unit(benchmark::kMillisecond)->ArgName("routes")->Arg(1)->Arg(2)->Arg(4);

void BM_GraphRebuiltByEveryWaypoint(benchmark::State& state) {
    static Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = yard(2);
        world->frame(kFrame);
        auto all = AutoWayPoint::waypointsObj;
        state.ResumeTiming();
        for (auto& w : all)
            w->RebuildWaypointList();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel("for comparison: 100 waypoints on 2 routes, every waypoint rebuilding the graph");
}
BENCHMARK(BM_GraphRebuiltByEveryWaypoint)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
