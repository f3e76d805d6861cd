/*
 * Takes a run from its options to an exit status, and prints the list of games. runGame opens the
 * log and trace first, then checks files, data directory and content before it builds a World, so
 * a bad request ends with a message on stderr and no window. The backend, modules, bot and scene
 * list are then attached to the World, and a loop pumps events, steps a frame and presents it
 * until something ends the run. The locals of runGame depend on earlier ones and are torn down in
 * reverse, so the order of their declarations matters.
 */
#include "host/app/run.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "host/app/app_hooks.h"
#include "host/app/bot.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/run_files.h"
#include "host/app/run_summary.h"
#include "host/core/log.h"
#include "host/core/output_files.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/platform/backend.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/scene/scene_loader.h"
#include "host/storage/data_dir.h"
#include "host/storage/player_prefs.h"

namespace host {

namespace {

// The game named on the command line, else the project's default, else the playground.
std::string chooseGame(const AppOptions& o) {
    if (!o.game.empty()) return o.game;
    std::string game = Project::defaultGame();
    const auto games = listGames();
    // Only the project's default is looked up in the list of games. A name from the command line
    // was returned unchecked above, and fails later in loadSceneList if there is no such game.
    if (!game.empty() && std::find(games.begin(), games.end(), game) != games.end()) return game;
    if (!game.empty()) log::infof("the default game '{}' is not in the content yet; playing 'sandbox'", game);
    return "sandbox";
}

// "--scene 3" or "--scene mission2"; -1 (after one message) when the list has no such scene.
int startIndex(const SceneList& list, const std::string& scene) {
    if (scene.empty()) return 0;
    // A text made of digits alone is taken as an index, so a scene whose name is all digits can't
    // be chosen by that name.
    bool digits = scene.find_first_not_of("0123456789") == std::string::npos;
    int index = -1;
    if (digits) {
        auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
        // For "99999999999" from_chars reports a range error and leaves index as it was, so the
        // result is tested by ec and not by the value.
        if (ec != std::errc() || end != scene.data() + scene.size()) index = -1; // beyond int: no such scene
    } else {
        index = list.indexOf(scene);
    }
    if (index < 0 || index >= int(list.scenes.size())) {
        std::fprintf(stderr,
                     "rotorfire: the game '%s' has no scene '%s' (it has %zu scenes; see --list-games)\n",
                     list.name.c_str(), scene.c_str(), list.scenes.size());
        return -1;
    }
    return index;
}

namespace fs = std::filesystem;

// Every file the run is asked to read or write is checked before the run starts, so that a run
// never ends "cleanly" without an output it was asked for. The message, or empty when all is well.
std::string checkRunFiles(const AppOptions& o, const fs::path& dataDir) {
    // The error_code overloads return false on a failed lookup instead of throwing. The value of
    // ec itself is not looked at, so one variable serves all the checks.
    std::error_code ec;
    if (!o.inputScript.empty() && !fs::is_regular_file(o.inputScript, ec))
        return "the input script '" + o.inputScript + "' is not a readable file";
    if (!o.inputScript.empty() && !std::ifstream(o.inputScript))
        return "the input script '" + o.inputScript + "' cannot be read";
    // Opening for append proves that the file can be written without truncating a recording that
    // is already there. If the file did not exist, this leaves an empty one.
    if (!o.recordFile.empty() &&
        (fs::is_directory(o.recordFile, ec) || !std::ofstream(o.recordFile, std::ios::app)))
        return "the recording '" + o.recordFile + "' cannot be written";
    // A directory that does not exist yet passes, because runGame creates it after these checks.
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        return "the data directory '" + dataDir.string() + "' is not a directory";
    if (!o.screenshots.empty() && o.headless)
        return "--screenshot needs a window, and a --headless run has none";
    for (const auto& shot : o.screenshots) {
        fs::path file(shot.file);
        // A bare "shot.png" has an empty parent path, which stands for the current directory.
        fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        if (fs::is_directory(file, ec) || !fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0)
            return "the screenshot '" + shot.file + "' cannot be written (is its folder there and writable?)";
    }
    return {};
}

// Closes the trace and the log on each way out of runGame. It is the first local there and so the
// last destroyed: the World, backend and modules can still log while they go.
struct OpenFiles {
    ~OpenFiles() {
        trace::setObserver(nullptr);
        trace::closeFile();
        log::closeFile();
    }
};

} // namespace

int runGame(const AppOptions& options) {
    OpenFiles files;
    AppOptions o = options;
    std::string logPath = o.logFile;
    if (!o.logFile.empty() && !log::openFile(o.logFile)) {
        std::fprintf(stderr, "rotorfire: cannot open the log file '%s'\n", o.logFile.c_str());
        return 2;
    }
    // A log named with --log must open or the run ends with 2, but the default log is a
    // convenience and the game plays on without it.
    if (o.logFile.empty() && o.defaultLog) {
        // Every run keeps a log a player can send; the last few runs' logs are kept beside it.
        logPath = rotateLogs(defaultStateDir()).string();
        if (!log::openFile(logPath)) {
            std::fprintf(stderr, "rotorfire: cannot write the log '%s'; playing without one\n",
                         logPath.c_str());
            // With an empty path the fatal line says that no log was written, instead of pointing
            // to a file that does not exist.
            logPath.clear();
        }
    }
    // Has to follow the choice of the log, since the path is built into the crash messages here.
    reportFatalErrors(logPath);
    log::infof("content: {}", contentRoot().string());
    if (!o.traceFile.empty() && !trace::openFile(o.traceFile)) {
        std::fprintf(stderr, "rotorfire: cannot open the trace file '%s'\n", o.traceFile.c_str());
        return 2;
    }
    RunObserver observer;
    // The lambda refers to the local observer, so OpenFiles takes it out again at the end. It is
    // set before the project loads, so that events traced during loading count too.
    trace::setObserver([&](const nlohmann::json& e) { observer.onEvent(e); });

    const std::filesystem::path dataDir =
        o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    if (auto fault = checkRunFiles(o, dataDir); !fault.empty()) {
        std::fprintf(stderr, "rotorfire: %s\n", fault.c_str());
        return 2;
    }
    std::error_code ec;
    // A directory that already exists is no error here; ec is set when it could not be made.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "rotorfire: cannot create the data directory '%s': %s\n",
                     dataDir.string().c_str(), ec.message().c_str());
        return 2;
    }
    SettingsStore settings(settingsFileIn(dataDir));
    PlayerPrefs::use(&settings);
    // Declared after settings and so destroyed before it, which leaves PlayerPrefs no pointer to a
    // store that is gone.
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
    // The first scene must load: a run of an empty world would look like a clean one.
    if (!readContentFile(sceneFilePath(list->scenes[size_t(first)]), diag)) {
        std::fprintf(stderr,
                     "rotorfire: cannot start the game '%s': its scene '%s' does not load (see above)\n",
                     game.c_str(), list->scenes[size_t(first)].c_str());
        return 1;
    }

    // The hook gets the local copy o, before the screen size and the window options are read from
    // it.
    if (appHooks().windowChoices) appHooks().windowChoices(o);

    registerHostTypes();
    World world;
    // The cast keeps the low 32 bits, so seeds 1 and 4294967297 give the same run. Seeding comes
    // before the modules, the bot and the first scene can draw numbers.
    if (o.seed) Random::InitState(uint32_t(*o.seed));
    Screen::setSize(o.width, o.height);
    std::unique_ptr<PlatformBackend> backend;
    if (!o.headless) backend = makeWindowBackend(world, windowOptionsOf(o));
    // The modules are told what the run really has: when a window was asked for but none opened,
    // they are installed as for a headless run.
    AppOptions effective = o;
    effective.headless = !backend;
    // checkRunFiles has already refused --screenshot with --headless, so this is reached when
    // opening the window failed.
    if (!backend && !o.screenshots.empty()) {
        std::fprintf(stderr, "rotorfire: no window could be opened, so the screenshots cannot be taken\n");
        return 1;
    }
    if (!backend) backend = makeHeadlessBackend(o.frameTime);
    installHostModules(world, effective);
    std::unique_ptr<Bot> bot;
    if (!o.bot.empty() && !(bot = makeBot(o.bot, world))) return 2;
    // The list is moved into the World and must not be read after this; the first index was worked
    // out before.
    installSceneList(world, std::move(*list));
    for (const auto& [key, value] : o.settings)
        applySetting(key, value);
    if (appHooks().worldReady) appHooks().worldReady(world);
    world.requestScene({first, {}});

    RunSummary summary;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        // A false return ends the run before another frame is stepped.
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
        // The limits are tested after a frame has been stepped and presented, so --frames 1 gives
        // exactly one frame.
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
    // Flushed after world.quit(), so that settings changed while quitting are written as well.
    settings.flush();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    observer.finish(world, summary);
    if (o.summary) std::fputs(summary.describe().c_str(), stdout);
    if (bot) std::fputs(bot->account().c_str(), stdout);
    // The summary has been printed by now, but a run that lost part of its log or trace still
    // reports failure.
    if (logFileFailed() || traceFileFailed()) return 1; // reported on stderr when it happened
    if (int missing = backend->screenshotsMissing(); missing > 0) {
        std::fprintf(stderr,
                     "rotorfire: %d of the %zu screenshots asked for were not written (the run ended before "
                     "their time, or see the log)\n",
                     missing, o.screenshots.size());
        return 1;
    }
    return 0;
}

int listGamesCommand() {
    ContentDiagnostics diag;
    // The result is not needed: the games are listed even if the project file has faults, and
    // those faults turn the exit status to 1 through diag.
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
