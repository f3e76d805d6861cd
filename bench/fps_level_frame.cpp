// Frame cost of the busiest first-person level (the outpost: four soldiers on their rounds, two
// animals, hunger and thirst) from its real content with the first-person bot playing: three
// minutes of game time headless (median frame and peak memory), and the same level in a
// 1280 × 720 window on SDL's offscreen driver with software OpenGL (median frame). The loop, its
// clocks and what is reported are bench/play_loop.h's.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/bots/fps_bot.h"
#include "bench/play_loop.h"

namespace {

constexpr int outpostScene = 2;

const benchplay::Play& outpost() {
    static const benchplay::Play play{
        .game = "fps_alt",
        .scene = outpostScene,
        .content = "first-person",
        .settings = {},
        .makeBot =
            [](host::World& world) { return std::make_unique<app::FpsBot>(world, app::FpsBot::Options{}); },
        .ended =
            [](const host::Bot& bot) { return !static_cast<const app::FpsBot&>(bot).results().empty(); }};
    return play;
}

void BM_FpsOutpostHeadless(benchmark::State& state) {
    benchplay::measure(state, outpost(), false, 180, "goal: median <= 0.3 ms, peak <= 200 MB");
}
BENCHMARK(BM_FpsOutpostHeadless)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FpsOutpostWindowed(benchmark::State& state) {
    benchplay::measure(state, outpost(), true, 60, "goal: median <= 16 ms");
}
BENCHMARK(BM_FpsOutpostWindowed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
