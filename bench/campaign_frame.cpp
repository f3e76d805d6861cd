// Frame cost of the campaign's last mission from its real content with the sniper bot playing:
// three minutes of game time headless (median frame and peak memory), and the same mission in
// a 1280 × 720 window on SDL's offscreen driver with software OpenGL (median frame and peak
// memory). The loop, its clocks and what is reported are bench/play_loop.h's.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/bots/sniper_bot.h"
#include "bench/play_loop.h"

namespace {

constexpr int missionFourScene = 5;

const benchplay::Play& missionFour() {
    static const benchplay::Play play{
        .game = "sniper",
        .scene = missionFourScene,
        .content = "sniper campaign",
        .settings = {{"levelno", "2"},
                     {"levelno_4", "6"},
                     {"levelno_2", "2"},
                     {"levelno_3", "3"},
                     {"levelno_5", "5"}},
        .makeBot =
            [](host::World& world) {
                return std::make_unique<app::SniperBot>(world, app::SniperBot::Options{});
            },
        .ended =
            [](const host::Bot& bot) { return !static_cast<const app::SniperBot&>(bot).results().empty(); }};
    return play;
}

// Three minutes of game time: the mission played through, then again from its start.
void BM_CampaignMissionFourHeadless(benchmark::State& state) {
    benchplay::measure(state, missionFour(), false, 180, "goal: median <= 0.3 ms");
}
BENCHMARK(BM_CampaignMissionFourHeadless)->Iterations(1)->Unit(benchmark::kSecond);

// The same on a window: a minute of game time is enough for a median.
void BM_CampaignMissionFourWindowed(benchmark::State& state) {
    benchplay::measure(state, missionFour(), true, 60, "goal: median <= 16 ms, peak <= 200 MB");
}
BENCHMARK(BM_CampaignMissionFourWindowed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
