#include "host/app/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "host/app/bot.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/run_summary.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/platform/backend.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/storage/data_dir.h"
#include "host/storage/player_prefs.h"

namespace host {

namespace {

// The game named on the command line, else the project's default, else the playground.
std::string chooseGame(const AppOptions& o) {
    if (!o.game.empty()) return o.game;
    std::string game = Project::defaultGame();
    const auto games = listGames();
    if (!game.empty() && std::find(games.begin(), games.end(), game) != games.end()) return game;
    if (!game.empty()) log::infof("the default game '{}' is not in the content yet; playing 'sandbox'", game);
    return "sandbox";
}

// "--scene 3" or "--scene mission2"; -1 (after one message) when the list has no such scene.
int startIndex(const SceneList& list, const std::string& scene) {
    if (scene.empty()) return 0;
    bool digits = scene.find_first_not_of("0123456789") == std::string::npos;
    int index = digits ? std::stoi(scene) : list.indexOf(scene);
    if (index < 0 || index >= int(list.scenes.size())) {
        std::fprintf(stderr,
                     "rotorfire: the game '%s' has no scene '%s' (it has %zu scenes; see --list-games)\n",
                     list.name.c_str(), scene.c_str(), list.scenes.size());
        return -1;
    }
    return index;
}

struct OpenFiles {
    ~OpenFiles() {
        trace::setObserver(nullptr);
        trace::closeFile();
        log::closeFile();
    }
};

} // namespace

int runGame(const AppOptions& o) {
    OpenFiles files;
    if (!o.logFile.empty() && !log::openFile(o.logFile)) {
        std::fprintf(stderr, "rotorfire: cannot open the log file '%s'\n", o.logFile.c_str());
        return 2;
    }
    if (!o.traceFile.empty() && !trace::openFile(o.traceFile)) {
        std::fprintf(stderr, "rotorfire: cannot open the trace file '%s'\n", o.traceFile.c_str());
        return 2;
    }
    RunObserver observer;
    trace::setObserver([&](const nlohmann::json& e) { observer.onEvent(e); });

    const std::filesystem::path dataDir =
        o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) log::warnf("cannot create the data directory '{}': {}", dataDir.string(), ec.message());
    SettingsStore settings(settingsFileIn(dataDir));
    PlayerPrefs::use(&settings);
    struct ReleaseSettings {
        ~ReleaseSettings() { PlayerPrefs::use(nullptr); }
    } releaseSettings;

    ContentDiagnostics diag;
    if (!Project::load(diag)) {
        std::fprintf(stderr, "rotorfire: the project file has faults (see above)\n");
        return 1;
    }
    const std::string game = chooseGame(o);
    auto list = loadSceneList(game, diag);
    if (!list) {
        std::fprintf(stderr, "rotorfire: cannot start the game '%s' (see --list-games)\n", game.c_str());
        return 1;
    }
    const int first = startIndex(*list, o.scene);
    if (first < 0) return 2;

    registerHostTypes();
    World world;
    if (o.seed) Random::InitState(uint32_t(*o.seed));
    Screen::setSize(o.width, o.height);
    std::unique_ptr<PlatformBackend> backend;
    if (!o.headless) backend = makeWindowBackend(world, windowOptionsOf(o));
    AppOptions effective = o;
    effective.headless = !backend;
    if (!backend) backend = makeHeadlessBackend(o.frameTime);
    installHostModules(world, effective);
    std::unique_ptr<Bot> bot;
    if (!o.bot.empty() && !(bot = makeBot(o.bot, world))) return 2;
    installSceneList(world, std::move(*list));
    for (const auto& [key, value] : o.settings)
        applySetting(key, value);
    world.requestScene({first, {}});

    RunSummary summary;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        if (!backend->pumpEvents(world)) {
            summary.endedBy = "window";
            break;
        }
        if (bot) bot->beforeFrame();
        world.frame(backend->nextFrameTime());
        backend->present(world);
        if (world.quitRequested()) {
            summary.endedBy = "quit";
            break;
        }
        if (o.frames && world.frameCount() >= *o.frames) {
            summary.endedBy = "frames";
            break;
        }
        // Game time, or the unscaled clock when a dialog has stopped game time: a run always ends.
        if (o.seconds && std::max(world.time().time, world.time().unscaledTime) >= *o.seconds - 1e-9) {
            summary.endedBy = "seconds";
            break;
        }
    }
    world.quit();
    settings.flush();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    observer.finish(world, summary);
    if (o.summary) std::fputs(summary.describe().c_str(), stdout);
    if (bot) std::fputs(bot->account().c_str(), stdout);
    return 0;
}

int listGamesCommand() {
    ContentDiagnostics diag;
    Project::load(diag);
    const auto games = listGames();
    if (games.empty()) {
        std::fprintf(stderr, "rotorfire: no games under %s/games\n", contentRoot().string().c_str());
        return 1;
    }
    for (const auto& name : games) {
        auto list = loadSceneList(name, diag);
        if (!list) continue;
        std::printf("%s%s: %s\n", name.c_str(), name == Project::defaultGame() ? " (default)" : "",
                    list->title.c_str());
        for (size_t i = 0; i < list->scenes.size(); ++i)
            std::printf("  %zu  %s\n", i, list->scenes[i].c_str());
    }
    return diag.ok() ? 0 : 1;
}

} // namespace host
