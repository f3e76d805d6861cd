// Loading the campaign's mission 4 from its real scene file with its templates and assets
// (painted textures read back from the filled cache): once into a fresh World (a first load) and
// again into the same World (a reload, every asset already held).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/core/log.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"

namespace {

namespace fs = std::filesystem;

// Microseconds of wall time per object over the timed loads.
void perObject(benchmark::State& state, size_t objects, double totalUs) {
    state.counters["objects"] = double(objects);
    state.counters["per_object_us"] = objects ? totalUs / double(state.iterations()) / double(objects) : 0;
}

double microsecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

const char* const kMissionFour = "campaign/mission4";

bool campaignThere(benchmark::State& state) {
    host::log::setEcho(false);
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    if (!fs::exists(host::sceneFilePath(kMissionFour)) || !host::Project::load(diag)) {
        state.SkipWithError("no campaign content");
        return false;
    }
    host::registerHostTypes();
    game::registerTypes(host::TypeRegistry::instance());
    return true;
}

void installHeadless(host::World& world) {
    host::AppOptions o;
    o.headless = true;
    host::installHostModules(world, o);
}

// Mission 4 into a fresh World: templates and assets are read (textures from the cache).
// Loads mission 4 into world; the microseconds it took.
double loadMissionFour(host::World& world) {
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    const auto start = std::chrono::steady_clock::now();
    host::loadSceneFile(world, host::sceneFilePath(kMissionFour), diag);
    return microsecondsSince(start);
}

void MissionFourFirstLoad(benchmark::State& state) {
    if (!campaignThere(state)) return;
    { // fills the texture cache, as any earlier run of the game has
        host::World world;
        installHeadless(world);
        loadMissionFour(world);
    }
    size_t objects = 0;
    double totalUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            host::World world;
            installHeadless(world);
            state.ResumeTiming();
            totalUs += loadMissionFour(world);
            state.PauseTiming();
            objects = world.objectCount();
        }
        state.ResumeTiming();
    }
    perObject(state, objects, totalUs);
    state.SetLabel("goal: per_object_us <= 10");
}
BENCHMARK(MissionFourFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// Mission 4 loaded again into the World that holds it: every asset is already there.
void MissionFourReload(benchmark::State& state) {
    if (!campaignThere(state)) return;
    host::World world;
    installHeadless(world);
    loadMissionFour(world);
    size_t objects = 0;
    double totalUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.unloadScene();
        world.frame(1.0 / 60); // the old objects go off the clock
        state.ResumeTiming();
        totalUs += loadMissionFour(world);
        state.PauseTiming();
        objects = world.objectCount();
        state.ResumeTiming();
    }
    perObject(state, objects, totalUs);
}
BENCHMARK(MissionFourReload)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
