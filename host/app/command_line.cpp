#include "host/app/command_line.h"

#include <charconv>
#include <iostream>

#include <CLI/CLI.hpp>

#include "host/app/bot.h"
#include "host/storage/player_prefs.h"

namespace host {

namespace {

bool parseScreenshot(const std::string& option, ScreenshotRequest& out) {
    auto colon = option.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == option.size()) return false;
    try {
        size_t used = 0;
        out.time = std::stod(option.substr(0, colon), &used);
        if (used != colon || out.time < 0) return false;
    } catch (...) {
        return false;
    }
    out.file = option.substr(colon + 1);
    return true;
}

} // namespace

bool applySetting(const std::string& key, const std::string& value) {
    if (key.empty()) return false;
    int asInt = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, asInt);
    if (!value.empty() && ec == std::errc() && ptr == end)
        PlayerPrefs::SetInt(key, asInt);
    else
        PlayerPrefs::SetString(key, value);
    return true;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    AppOptions& o = parsed.options;
    CLI::App app{"Rotorfire: a 3D military shooter. Sniper missions from a helicopter and levels on foot."};
    app.set_version_flag("--version", std::string("rotorfire ") + ROTORFIRE_VERSION);

    bool listGames = false;
    long frames = -1;
    double seconds = -1;
    unsigned long long seed = 0;
    std::vector<std::string> sets, shots;

    app.add_flag("--list-games", listGames, "List the games (scene lists) and their scenes, then exit");
    app.add_option("--game", o.game, "Scene list to play (default: the project's default game)");
    app.add_option("--scene", o.scene, "Start at this scene index or name instead of index 0");
    app.add_option("--set", sets, "Put KEY=VALUE in the settings store before the first frame (repeatable)");
    app.add_flag("--headless", o.headless,
                 "No window, no audio device: fixed frame time, as fast as possible");
    app.add_option("--frames", frames, "Quit cleanly after N frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", seconds, "Quit cleanly after S seconds of game time")
        ->check(CLI::PositiveNumber);
    app.add_option("--frame-time", o.frameTime, "Headless frame time in seconds (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
    app.add_option("--data-dir", o.dataDir, "Directory for settings and screenshots (default: XDG data dir)");
    app.add_option("--log", o.logFile, "Also write the log to FILE");
    app.add_option("--trace", o.traceFile, "Write host events as JSON lines to FILE");
    app.add_flag("--check-content", o.checkContent,
                 "Load every scene of every game, report every fault, exit");
    app.add_flag("--summary", o.summary, "Print what happened when the run ends");
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(160, 8192));
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(120, 8192));
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    app.add_flag("!--no-vsync", o.vsync, "Do not wait for the display's refresh");
    app.add_option("--screenshot", shots, "T:FILE.png: write the frame at game time T (repeatable)");
    app.add_option("--input-script", o.inputScript, "Replay timed input events (JSON lines) from FILE");
    app.add_option("--record", o.recordFile, "Record the live input as JSON lines to FILE");
    app.add_flag("--touch-mouse", o.touchMouse, "The left mouse button acts as a touch");
    app.add_option("--bot", o.bot, "A bot plays through the input path: " + BotRegistry::instance().usage());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    for (const auto& s : sets) {
        auto eq = s.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "rotorfire: --set expects KEY=VALUE, got '" << s << "'\n";
            return 2;
        }
        o.settings.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    for (const auto& s : shots) {
        ScreenshotRequest r;
        if (!parseScreenshot(s, r)) {
            std::cerr << "rotorfire: --screenshot expects TIME:FILE.png, got '" << s << "'\n";
            return 2;
        }
        o.screenshots.push_back(r);
    }
    if (frames > 0) o.frames = frames;
    if (seconds > 0) o.seconds = seconds;
    if (*seedOption) o.seed = seed;
    if (listGames) parsed.action = AppAction::ListGames;
    if (o.checkContent) parsed.action = AppAction::CheckContent;
    return parsed;
}

} // namespace host
