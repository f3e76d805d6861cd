/*
 * Plays a scene under a bot's control frame by frame and turns the timings into benchmark
 * counters. measure drives the benchmark loop, playFor repeats playOnce until enough game time has
 * been gathered, and playOnce appends its samples to one shared FrameTimes. Failure travels back
 * as a played time of 0, then as empty times, then as a skipped benchmark with the reason in why.
 * For windowed runs measure sets the SDL environment before any backend is made.
 */
#include "bench/play_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <time.h>

#include "game/register_types.h"
#include "host/app/bot.h"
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

namespace benchplay {

namespace fs = std::filesystem;
using namespace host;

namespace {

// Sums the CPU time of all threads, so one frame's figure can exceed its wall time.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

} // namespace

// Takes a copy because nth_element reorders it. With an even count this gives the upper middle
// value: 1, 2, 3, 4 picks index 2, which is 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A high-water mark that never falls, so a later benchmark in the same process reports at least
// the peak of an earlier one.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double playOnce(const Play& play, bool windowed, double seconds, FrameTimes& times, std::string& why) {
    log::setEcho(false);
    ContentDiagnostics diag;
    if (!fs::exists(contentRoot() / "games" / (play.game + ".json")) || !Project::load(diag)) {
        why = "no " + play.content + " content";
        return 0;
    }
    auto list = loadSceneList(play.game, diag);
    if (!list) {
        why = "the " + play.content + " scene list does not load";
        return 0;
    }
    registerHostTypes();
    game::registerTypes(TypeRegistry::instance());

    SettingsStore store; // in memory: nothing is written
    PlayerPrefs::use(&store);
    // Declared after store and before world, so on every return the world goes first, then the
    // prefs let go of the store, then the store dies.
    struct Release {
        ~Release() { PlayerPrefs::use(nullptr); }
    } release;
    for (const auto& [key, value] : play.settings)
        applySetting(key, value);

    AppOptions o;
    o.game = play.game;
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
    // The modules follow what the backend reports itself to be, not what was asked for.
    AppOptions effective = o;
    effective.headless = backend->isHeadless();
    installHostModules(world, effective);
    const std::unique_ptr<Bot> bot = play.makeBot(world);
    installSceneList(world, std::move(*list));
    world.requestScene({play.scene, {}});
    double endedAt = -1;
    while (world.time().time < seconds && !world.quitRequested()) {
        if (!backend->pumpEvents(world)) break;
        const auto botStart = std::chrono::steady_clock::now();
        const double cpuBeforeBot = processCpuMs();
        bot->beforeFrame();
        const auto botEnd = std::chrono::steady_clock::now();
        // In a window the driver's threads are still drawing the last frame while the bot thinks,
        // so there its time stays on the frame's clock (and is reported apart as well).
        const auto start = windowed ? botStart : botEnd;
        const double cpuStart = windowed ? cpuBeforeBot : processCpuMs();
        // Fixed 1/60 s steps in the window too, so that both runs play the same scene.
        world.frame(1.0 / 60);
        backend->present(world);
        const auto end = std::chrono::steady_clock::now();
        times.cpu.push_back(processCpuMs() - cpuStart);
        times.wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        times.bot.push_back(std::chrono::duration<double, std::milli>(botEnd - botStart).count());
        // Set once, on the first frame that sees the end; -1 means not yet. An end seen at 12 s
        // stops the loop on the first frame past 13 s.
        if (endedAt < 0 && play.ended(*bot)) endedAt = world.time().time;
        if (endedAt >= 0 && world.time().time > endedAt + 1) break;
    }
    const double played = world.time().time;
    world.quit();
    return played;
}

FrameTimes playFor(const Play& play, bool windowed, double seconds, std::string& why) {
    FrameTimes times;
    times.wall.reserve(size_t(seconds * 60) + 60);
    // The tolerance absorbs rounding in the summed steps, which could otherwise start another play
    // for a sliver of time. With 60 s wanted and a first play of 25 s, the next may last 35 s.
    for (double played = 0; played < seconds - 1e-6;) {
        const double once = playOnce(play, windowed, seconds - played, times, why);
        // Drops the frames of earlier plays too; a play of no length would also keep this loop
        // from ending.
        if (once <= 0) return {};
        played += once;
    }
    return times;
}

void useOffscreenWindow() {
    // Replaces any driver already set in the environment, while the audio line below keeps one.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0); // the bench needs no sound card
}

void report(benchmark::State& state, const FrameTimes& times, const char* goal) {
    state.counters["median_ms"] = median(times.wall);
    state.counters["cpu_median_ms"] = median(times.cpu);
    state.counters["bot_median_ms"] = median(times.bot);
    state.counters["frames"] = double(times.wall.size());
    state.counters["peak_MB"] = peakMegabytes();
    state.SetLabel(goal);
}

void measure(benchmark::State& state, const Play& play, bool windowed, double seconds, const char* goal) {
    if (windowed) useOffscreenWindow();
    FrameTimes times;
    std::string why;
    for (auto _ : state) {
        // Each iteration replaces the last one's times, so the report covers the final iteration
        // only.
        times = playFor(play, windowed, seconds, why);
        if (times.wall.empty()) {
            // This library version has no plain skip.
            state.SkipWithError((windowed ? "skipped: " + why : why).c_str());
            return;
        }
    }
    report(state, times, goal);
}

} // namespace benchplay
