// The frame loop's own cost: Update dispatch, deferred calls and sequences, Instantiate.
#include <benchmark/benchmark.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"

namespace {

// Three behaviour types with Update, so the dispatch goes through real virtual calls.
struct Walker : host::Behaviour {
    float x = 0;
    void Update() override { x += 1; }
};
struct Looker : host::Behaviour {
    float y = 0;
    void Update() override { y -= 1; }
};
struct Counter : host::Behaviour {
    int n = 0;
    void Update() override { ++n; }
};
// Overrides no frame callback: must cost nothing in the passes.
struct Idle : host::Behaviour {
    int value = 0;
};

struct Ticker : host::Behaviour {
    static constexpr const char* typeName = "Ticker";
    static void Reflect(host::TypeBuilder<Ticker>& t) { t.method("Tick", &Ticker::Tick); }
    int ticks = 0;
    void Tick() { ++ticks; }
};

host::Sequence forever() {
    for (;;)
        co_await host::NextFrame{};
}

void UpdateDispatch(benchmark::State& state) {
    host::log::setEcho(false);
    host::World world;
    const int count = int(state.range(0));
    const bool withIdle = state.range(1) != 0;
    for (int i = 0; i < count; ++i) {
        auto& go = host::GameObject::Create("b");
        switch (i % 3) {
        case 0:
            go.AddComponent<Walker>();
            break;
        case 1:
            go.AddComponent<Looker>();
            break;
        default:
            go.AddComponent<Counter>();
            break;
        }
        if (withIdle) go.AddComponent<Idle>();
    }
    world.frame(1.0 / 60);
    for (auto _ : state)
        world.frame(1.0 / 60);
    state.counters["per_update"] = benchmark::Counter(
        double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 10,000 updating behaviours, alone and beside 10,000 that override no callback.
BENCHMARK(UpdateDispatch)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void InvokesAndSequences(benchmark::State& state) {
    host::log::setEcho(false);
    host::TypeRegistry::instance().add<Ticker>();
    host::World world;
    for (int i = 0; i < 1000; ++i) {
        auto& t = host::GameObject::Create("t").AddComponent<Ticker>();
        // Spread over a second so that a few fall due in every frame and most stay pending.
        t.InvokeRepeating("Tick", 0.001f * float(i), 1.0f);
        t.StartCoroutine(forever());
    }
    world.frame(1.0 / 60);
    for (auto _ : state)
        world.frame(1.0 / 60);
    state.counters["pending_calls"] = double(world.pendingInvokeCount());
    state.counters["sequences"] = double(world.liveSequenceCount());
}
BENCHMARK(InvokesAndSequences)->Unit(benchmark::kMicrosecond);

// The worst case of the scheduler: 1,000 repeating calls and 1,000 sequences, every one of them
// due in every frame. Counts the calls made, so that a frame that skips some cannot look fast.
void InvokesAndSequencesAllDue(benchmark::State& state) {
    host::log::setEcho(false);
    host::TypeRegistry::instance().add<Ticker>();
    host::World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        auto& t = host::GameObject::Create("t").AddComponent<Ticker>();
        t.InvokeRepeating("Tick", 0, 0); // a period of 0: once in every frame
        t.StartCoroutine(forever());
        tickers.push_back(&t);
    }
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    long before = 0;
    for (Ticker* t : tickers)
        before += t->ticks;
    for (auto _ : state)
        world.frame(1.0 / 60);
    long after = 0;
    for (Ticker* t : tickers)
        after += t->ticks;
    state.counters["calls_per_frame"] = double(after - before) / double(state.iterations());
    state.counters["sequences"] = double(world.liveSequenceCount());
    state.SetLabel("goal <= 50 us");
}
BENCHMARK(InvokesAndSequencesAllDue)->Unit(benchmark::kMicrosecond);

void InstantiateTemplate(benchmark::State& state) {
    host::log::setEcho(false);
    host::World world;
    auto& root = host::GameObject::Create("Soldier");
    host::Transform* parent = &root.transform();
    for (int i = 1; i < 20; ++i) {
        auto& part = host::GameObject::Create("Part");
        part.transform().SetParent(i % 4 == 0 ? &root.transform() : parent);
        if (i % 2) part.AddComponent<Walker>();
        parent = &part.transform();
    }
    root.AddComponent<Counter>();
    world.makeTemplate(root);
    host::Ref<host::GameObject> original(&root);
    int made = 0;
    for (auto _ : state) {
        auto copy = host::Instantiate(original, {1, 0, 0}, host::Quaternion::identity());
        benchmark::DoNotOptimize(copy);
        if (++made % 256 == 0) {
            state.PauseTiming();
            world.frame(1.0 / 60); // lets the copies' destruction and compaction happen off the clock
            state.ResumeTiming();
        }
        host::Destroy(copy);
    }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
