// Frame cost of the busiest first-person level (the outpost: four soldiers on their rounds, two
// animals, hunger and thirst) from its real content with the first-person bot playing: three
// minutes of game time headless (median frame and peak memory), and the same level in a
// 1280 × 720 window on SDL's offscreen driver with software OpenGL (median frame). The bot's own
// work happens before each frame's clock starts and is reported apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "app/bots/fps_bot.h"
#include "game/register_types.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/platform/backend.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace {

namespace fs = std::filesystem;
using namespace host;

constexpr const char* game = "fps_alt";
constexpr int outpostScene = 2;

struct FrameTimes {
    std::vector<double> wall, cpu, bot; // milliseconds per frame
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The outpost with the bot from its start until the bot has ended it (and a second of the
// dialog), or `seconds` of game time. Returns the game time played, 0 when it cannot run.
double playOutpost(bool windowed, double seconds, FrameTimes& times, std::string& why) {
    log::setEcho(false);
    ContentDiagnostics diag;
    if (!fs::exists(contentRoot() / "games" / (std::string(game) + ".json")) || !Project::load(diag)) {
        why = "no first-person content";
        return 0;
    }
    auto list = loadSceneList(game, diag);
    if (!list) {
        why = "the first-person scene list does not load";
        return 0;
    }
    registerHostTypes();
    game::registerTypes(TypeRegistry::instance());
    SettingsStore store; // in memory: nothing is written
    PlayerPrefs::use(&store);
    struct Release {
        ~Release() { PlayerPrefs::use(nullptr); }
    } release;

    AppOptions o;
    o.game = game;
    o.headless = !windowed;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    o.seed = 7;
    World world;
    Random::InitState(7);
    Screen::setSize(o.width, o.height);
    std::unique_ptr<PlatformBackend> backend =
        windowed ? makeWindowBackend(world, windowOptionsOf(o)) : makeHeadlessBackend(o.frameTime);
    if (!backend) {
        why = "no window can be made here";
        return 0;
    }
    AppOptions effective = o;
    effective.headless = backend->isHeadless();
    installHostModules(world, effective);
    app::FpsBot bot(world, {});
    installSceneList(world, std::move(*list));
    world.requestScene({outpostScene, {}});
    double endedAt = -1;
    while (world.time().time < seconds && !world.quitRequested()) {
        if (!backend->pumpEvents(world)) break;
        const auto botStart = std::chrono::steady_clock::now();
        bot.beforeFrame();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        world.frame(1.0 / 60);
        backend->present(world);
        const auto end = std::chrono::steady_clock::now();
        times.cpu.push_back(cpuMs() - cpuStart);
        times.wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        times.bot.push_back(std::chrono::duration<double, std::milli>(start - botStart).count());
        if (endedAt < 0 && !bot.results().empty()) endedAt = world.time().time;
        if (endedAt >= 0 && world.time().time > endedAt + 1) break;
    }
    const double played = world.time().time;
    world.quit();
    return played;
}

FrameTimes playFor(bool windowed, double seconds, std::string& why) {
    FrameTimes times;
    times.wall.reserve(size_t(seconds * 60) + 60);
    for (double played = 0; played < seconds - 1e-6;) {
        const double once = playOutpost(windowed, seconds - played, times, why);
        if (once <= 0) return {};
        played += once;
    }
    return times;
}

void report(benchmark::State& state, const FrameTimes& times, const char* goal) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["median_ms"] = median(times.wall);
    state.counters["cpu_median_ms"] = median(times.cpu);
    state.counters["bot_median_ms"] = median(times.bot);
    state.counters["frames"] = double(times.wall.size());
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    state.SetLabel(goal);
}

void BM_FpsOutpostHeadless(benchmark::State& state) {
    FrameTimes times;
    std::string why;
    for (auto _ : state) {
        times = playFor(false, 180, why);
        if (times.wall.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    report(state, times, "goal: median <= 0.3 ms, peak <= 200 MB");
}
BENCHMARK(BM_FpsOutpostHeadless)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FpsOutpostWindowed(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FrameTimes times;
    std::string why;
    for (auto _ : state) {
        times = playFor(true, 60, why);
        if (times.wall.empty()) {
            state.SkipWithError(("skipped: " + why).c_str());
            return;
        }
    }
    report(state, times, "goal: median <= 16 ms");
}
BENCHMARK(BM_FpsOutpostWindowed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
