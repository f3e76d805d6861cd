// Frame cost of the first-person main menu at its busiest: the quit dialog open over the menu
// with network A's interstitial counting down, the medium rectangle and network E's banner
// (from the playground's content), headless and in a 1280 × 720 window on SDL's offscreen
// driver with software OpenGL. Median frame in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/register_types.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/input/scripted_input.h"
#include "host/platform/backend.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace {

using namespace host;

// Takes its own copy because nth_element reorders it. An even count gives the upper of the two
// middle values, so 4, 1, 3, 2 gives 3; an empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Opens the quit dialog two seconds in and times the frames of the following four seconds.
std::vector<double> quitDialogFrames(bool windowed, std::string& why) {
    log::setEcho(false);
    ContentDiagnostics diag;
    if (!Project::load(diag)) {
        why = "the project does not load";
        return {};
    }
    auto list = loadSceneList("sandbox", diag);
    const int menu = list ? list->indexOf("fps_menu") : -1;
    if (menu < 0) {
        why = "no first-person menu in the playground";
        return {};
    }
    registerHostTypes();
    game::registerTypes(TypeRegistry::instance());
    SettingsStore store;
    PlayerPrefs::use(&store);
    // Detaches the preferences from the local store on every way out. Declared after store and
    // before world, it runs once the world is gone but while the store still exists, so
    // PlayerPrefs keeps no pointer to a dead store.
    struct Release {
        ~Release() { PlayerPrefs::use(nullptr); }
    } release;
    applySetting("ads.B.fill", "0"); // the interstitial, not a video
    applySetting("ads.closeAfter", "10");

    AppOptions o;
    o.game = "sandbox";
    o.headless = !windowed;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    World world;
    Screen::setSize(o.width, o.height);
    std::unique_ptr<PlatformBackend> backend =
        windowed ? makeWindowBackend(world, windowOptionsOf(o)) : makeHeadlessBackend(o.frameTime);
    if (!backend) {
        why = "no window can be made here";
        return {};
    }
    // The modules follow what the backend reports about itself, not what o asked for.
    AppOptions effective = o;
    effective.headless = backend->isHeadless();
    installHostModules(world, effective);
    // The list is given away here, so menu had to be looked up before.
    installSceneList(world, std::move(*list));
    world.requestScene({menu, {}});
    ScriptedInput input(world);
    std::vector<double> times;
    for (long f = 0; f < 6 * 60 && !world.quitRequested(); ++f) {
        if (!backend->pumpEvents(world)) break;
        // Both key changes come before world.frame, so frame 120 runs with Escape down and frame
        // 121 with it up again.
        if (f == 120) input.pressKey(KeyCode::Escape);
        if (f == 121) input.releaseKey(KeyCode::Escape);
        // The clock covers the world's step and the present; event pumping stays outside it.
        const auto start = std::chrono::steady_clock::now();
        world.frame(1.0 / 60);
        backend->present(world);
        // Frames up to 130 are left out so that opening the dialog does not weigh on the median.
        // Frames 131 to 359 give at most 229 samples.
        if (f > 130)
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    world.quit();
    return times;
}

void run(benchmark::State& state, bool windowed) {
    std::vector<double> times;
    std::string why;
    for (auto _ : state) {
        // The benchmark's own time also covers loading and the two seconds before the dialog, so
        // the figure to read is the median_ms counter.
        times = quitDialogFrames(windowed, why);
        if (times.empty()) {
            state.SkipWithError(("skipped: " + why).c_str());
            return;
        }
    }
    state.counters["median_ms"] = median(times);
    state.counters["frames"] = double(times.size());
}

void BM_FpsMenuQuitDialogWithAdsHeadless(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_FpsMenuQuitDialogWithAdsHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FpsMenuQuitDialogWithAdsWindowed(benchmark::State& state) {
    // Both must be set before run makes the window backend. The last argument lets the video
    // driver replace one already in the environment, while an audio driver chosen there is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    run(state, true);
}
BENCHMARK(BM_FpsMenuQuitDialogWithAdsWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
