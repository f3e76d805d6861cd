// Loading a made-up scene of 1,000 objects from its JSON: the loader alone, with no assets.
// bench/mission_load.cpp loads the campaign's real mission scenes.
#include <benchmark/benchmark.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace {

// A component with an int, a float, an object reference and a vector, so that the loader has a
// field of each kind to fill. The names given in Reflect must match the keys that thousandObjects
// writes.
struct Guard : host::Behaviour {
    static constexpr const char* typeName = "Guard";
    static void Reflect(host::TypeBuilder<Guard>& t) {
        t.field("health", &Guard::health);
        t.field("speed", &Guard::speed);
        t.field("target", &Guard::target);
        t.field("post", &Guard::post);
    }
    int health = 100;
    float speed = 1;
    host::Ref<host::GameObject> target;
    host::Vector3 post;
};

// Each of the 250 rounds adds a Guard with a Rifle, a Head and, below the Head, a Helmet: 1,000
// objects, and the Tower makes 1,001. The Tower comes last, so every Guard's target names an
// object that appears later in the scene.
nlohmann::json thousandObjects() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 250; ++i) {
        nlohmann::json guard = {
            {"name", "Guard " + std::to_string(i)},
            {"position", {i, 0, i * 2}},
            {"tag", "Untagged"},
            {"components",
             {{{"type", "Guard"},
               {"health", 50 + i % 50},
               {"speed", 2.5},
               {"target", "Tower"},
               {"post", {1, 2, 3}}}}},
            {"children",
             {{{"name", "Rifle"}, {"position", {0, 1, 0.5}}},
              {{"name", "Head"}, {"position", {0, 1.7, 0}}, {"children", {{{"name", "Helmet"}}}}}}}};
        objects.push_back(guard);
    }
    objects.push_back({{"name", "Tower"}});
    return {{"objects", objects}};
}

void perObject(benchmark::State& state, size_t objects) {
    state.counters["objects"] = double(objects);
    // Seconds per object as the library prints rates inverted: read 1.2us as 1.2 microseconds.
    state.counters["per_object"] =
        benchmark::Counter(double(state.iterations()) * double(objects),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LoadScene(benchmark::State& state) {
    host::log::setEcho(false);
    // The scene names this type in its components, so it is registered before the first load.
    host::TypeRegistry::instance().add<Guard>();
    const nlohmann::json scene = thousandObjects();
    size_t objects = 0;
    for (auto _ : state) {
        // Only loadSceneJson is timed. The inner block destroys the world while the clock is still
        // stopped, which keeps construction, counting and teardown out of the figure.
        state.PauseTiming();
        {
            host::World world;
            host::ContentDiagnostics diag;
            state.ResumeTiming();
            host::loadSceneJson(world, scene, "bench.json", diag);
            state.PauseTiming();
            objects = world.objectCount();
        }
        state.ResumeTiming();
    }
    perObject(state, objects);
    state.SetLabel("made-up scene, loader alone");
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
