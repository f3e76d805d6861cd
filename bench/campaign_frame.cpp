// Frame cost of the campaign's last mission from its real content with the sniper bot playing:
// three minutes of game time headless (median frame and peak memory), and the same mission in
// a 1280 × 720 window on SDL's offscreen driver with software OpenGL (median frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/bots/sniper_bot.h"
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

constexpr int missionFourScene = 5;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Mission 4 with the bot from its start until the bot has ended it (and a second more of the
// dialog), or `seconds` of game time; each frame's time in milliseconds (frame plus present) is
// added to `times`. The game time played, 0 when the content or the window is not there.
double playMissionFour(bool windowed, double seconds, std::vector<double>& times, std::string& why) {
    log::setEcho(false);
    ContentDiagnostics diag;
    if (!fs::exists(contentRoot() / "games" / "sniper.json") || !Project::load(diag)) {
        why = "no sniper campaign content";
        return 0;
    }
    auto list = loadSceneList("sniper", diag);
    if (!list) {
        why = "the sniper scene list does not load";
        return 0;
    }
    registerHostTypes();
    game::registerTypes(TypeRegistry::instance());

    SettingsStore store; // in memory: nothing is written
    PlayerPrefs::use(&store);
    struct Release {
        ~Release() { PlayerPrefs::use(nullptr); }
    } release;
    for (auto [key, value] : {std::pair{"levelno", "2"},
                              {"levelno_4", "6"},
                              {"levelno_2", "2"},
                              {"levelno_3", "3"},
                              {"levelno_5", "5"}})
        applySetting(key, value);

    AppOptions o;
    o.game = "sniper";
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
    app::SniperBot bot(world, {});
    installSceneList(world, std::move(*list));
    world.requestScene({missionFourScene, {}});
    double endedAt = -1;
    while (world.time().time < seconds && !world.quitRequested()) {
        if (!backend->pumpEvents(world)) break;
        const auto start = std::chrono::steady_clock::now();
        bot.beforeFrame();
        // Fixed 1/60 s steps in the window too, so that both runs play the same mission.
        world.frame(1.0 / 60);
        backend->present(world);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (endedAt < 0 && !bot.results().empty()) endedAt = world.time().time;
        if (endedAt >= 0 && world.time().time > endedAt + 1) break;
    }
    const double played = world.time().time;
    world.quit();
    return played;
}

// Plays mission 4 again and again until `seconds` of game time have been played.
std::vector<double> playFor(bool windowed, double seconds, std::string& why) {
    std::vector<double> times;
    times.reserve(size_t(seconds * 60) + 60);
    for (double played = 0; played < seconds - 1e-6;) {
        const double once = playMissionFour(windowed, seconds - played, times, why);
        if (once <= 0) return {};
        played += once;
    }
    return times;
}

void report(benchmark::State& state, const std::vector<double>& times) {
    state.counters["median_ms"] = median(times);
    state.counters["frames"] = double(times.size());
    state.counters["peak_MB"] = peakMegabytes();
}

// Three minutes of game time: the mission played through, then again from its start.
void BM_CampaignMissionFourHeadless(benchmark::State& state) {
    std::vector<double> times;
    std::string why;
    for (auto _ : state) {
        times = playFor(false, 180, why);
        if (times.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    report(state, times);
}
BENCHMARK(BM_CampaignMissionFourHeadless)->Iterations(1)->Unit(benchmark::kSecond);

// The same on a window: a minute of game time is enough for a median.
void BM_CampaignMissionFourWindowed(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0); // the bench needs no sound card
    std::vector<double> times;
    std::string why;
    for (auto _ : state) {
        times = playFor(true, 60, why);
        if (times.empty()) {
            state.SkipWithError(("skipped: " + why).c_str()); // this library version has no plain skip
            return;
        }
    }
    report(state, times);
}
BENCHMARK(BM_CampaignMissionFourWindowed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
