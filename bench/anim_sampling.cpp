// Sampling cost of the animation module: 200 animated objects, each a rig of five transforms
// with a looping ten-curve clip, played by a clip player (players:0), by a clip player
// blending two such clips on two layers (players:1), or by an animator (players:2). "animate" times the
// module's pass alone; "frame" a whole headless frame around it. allocs/frame counts heap allocations inside
// the measured part.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "host/anim/anim_install.h"
#include "host/anim/anim_system.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "tests/host/anim/anim_rig.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

// Kept out of line: inlined, the compiler pairs malloc and free across them and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int objectCount = 200;
constexpr double frameTime = 1.0 / 60.0;

enum class Players { Clip, CrossFade, Animator };

struct Scene {
    host::World world;
    explicit Scene(Players kind) {
        host::log::setEcho(false);
        host::registerAnimTypes();
        auto a = animtest::rigClip("sway", 0);
        auto b = animtest::rigClip("march", 1.3f);
        auto controller = std::make_shared<host::AnimatorController>();
        controller->addState("Sway", a);
        for (int i = 0; i < objectCount; ++i) {
            auto& rig = animtest::makeRig("Rig");
            if (kind == Players::Animator) {
                rig.AddComponent<host::Animator>().controller = controller;
                continue;
            }
            auto& anim = rig.AddComponent<host::Animation>();
            anim.AddClip(a, "sway");
            anim.AddClip(b, "march");
            anim.Play("sway");
            anim["sway"]->time = float(i) * 0.013f;                       // not all in step
            if (kind == Players::CrossFade) anim.Blend("march", 0.5f, 0); // two clips on every object
        }
        world.frames(3, frameTime);
    }
};

void report(benchmark::State& state, long allocs, int clipsPerObject) {
    state.counters["allocs/frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["curve samples"] = benchmark::Counter(double(objectCount * 10 * clipsPerObject));
}

void BM_AnimateClips(benchmark::State& state) {
    Scene scene(Players(state.range(0)));
    auto& system = host::AnimSystem::of(scene.world);
    long before = allocations.load();
    for (auto _ : state)
        system.animate();
    report(state, allocations.load() - before, Players(state.range(0)) == Players::CrossFade ? 2 : 1);
}
BENCHMARK(BM_AnimateClips)
    ->ArgName("players")
    ->Arg(int(Players::Clip))
    ->Arg(int(Players::CrossFade))
    ->Arg(int(Players::Animator))
    ->Unit(benchmark::kMicrosecond);

void BM_FrameWithClips(benchmark::State& state) {
    Scene scene(Players::Clip);
    long before = allocations.load();
    for (auto _ : state)
        scene.world.frame(frameTime);
    report(state, allocations.load() - before, 1);
}
BENCHMARK(BM_FrameWithClips)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
