/*
 * Turns argv into options and an action, or into an exit status when there is nothing left to run.
 * CLI11 writes flags and plain texts straight into AppOptions, while numbers are kept as text
 * until after the parse and then checked against their ranges. The --set and --screenshot texts
 * are split last. applySetting stands apart from the parse: it puts one pair into PlayerPrefs,
 * whereas parsing only collects the pairs.
 */
#include "host/app/command_line.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>

#include "host/app/app_hooks.h"
#include "host/app/bot.h"
#include "host/storage/player_prefs.h"

namespace host {

namespace {

constexpr long long maxFrames = 1'000'000'000'000;
constexpr double maxSeconds = 1e9; // about 30 years of game time
constexpr double minFrameTime = 1e-4, maxFrameTime = 1.0;
constexpr long long maxSeed = 4'294'967'295; // the generator takes 32 bits
// maxSide is the upper limit of both the width and the height.
constexpr int minWidth = 160, minHeight = 120, maxSide = 8192;

// Whole text a finite number within [lo, hi]; NaN and infinities never pass.
std::optional<double> numberIn(const std::string& text, double lo, double hi) {
    double value = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it cannot use, so end != last refuses trailing text:
    // "5s" ends at the s. It skips no leading spaces and ignores the locale, so the decimal sign
    // is a point everywhere.
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(value) || value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<long long> wholeIn(const std::string& text, long long lo, long long hi) {
    long long value = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    // "1e3" stops at the e and is refused here, though numberIn would take it. A number too big
    // for long long sets ec and is refused too.
    if (text.empty() || ec != std::errc() || end != last || value < lo || value > hi) return std::nullopt;
    return value;
}

bool parseScreenshot(const std::string& option, ScreenshotRequest& out) {
    auto colon = option.find(':');
    // Refuses a missing colon, an empty time and an empty file name.
    if (colon == std::string::npos || colon == 0 || colon + 1 == option.size()) return false;
    auto time = numberIn(option.substr(0, colon), 0, maxSeconds);
    if (!time) return false;
    out.time = *time;
    // The split is at the first colon, so the file name may hold more of them: "2.5:a:b.png" gives
    // 2.5 and "a:b.png".
    out.file = option.substr(colon + 1);
    return true;
}

// A numeric option read as text and checked here, so that every bad value gets the same plain
// message and exit status.
struct NumberOption {
    const char* name;
    std::string text;
    // Empty text counts as absent, so the default stays.
    bool given() const { return !text.empty(); }
    // The result is false every time, which lets a check print its message and fail in one return
    // statement.
    bool refuse(const std::string& expected) const {
        std::cerr << "rotorfire: " << name << " expects " << expected << ", got '" << text << "'\n";
        return false;
    }
};

} // namespace

bool applySetting(const std::string& key, const std::string& value) {
    if (key.empty()) return false;
    int asInt = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, asInt);
    // "42" is stored as an int. "4.2", "42x", an empty value and a number outside the range of int
    // are stored as strings.
    if (!value.empty() && ec == std::errc() && ptr == end)
        PlayerPrefs::SetInt(key, asInt);
    else
        PlayerPrefs::SetString(key, value);
    return true;
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    // CLI11 keeps references to the variables bound below and fills them during the parse, so they
    // must all outlive app.parse.
    AppOptions& o = parsed.options;
    CLI::App app{"Rotorfire: a 3D military shooter. Sniper missions from a helicopter and levels on foot."};
    app.set_version_flag("--version", std::string("rotorfire ") + ROTORFIRE_VERSION);

    bool listGames = false;
    NumberOption frames{"--frames", {}}, seconds{"--seconds", {}}, frameTime{"--frame-time", {}},
        seed{"--seed", {}}, width{"--width", {}}, height{"--height", {}};
    std::vector<std::string> sets, shots;

    app.add_flag("--list-games", listGames, "List the games (scene lists) and their scenes, then exit");
    app.add_option("--game", o.game, "Scene list to play (default: the project's default game)");
    app.add_option("--scene", o.scene, "Start at this scene index or name instead of index 0");
    app.add_option("--set", sets, "Put KEY=VALUE in the settings store before the first frame (repeatable)");
    app.add_flag("--headless", o.headless,
                 "No window, no audio device: fixed frame time, as fast as possible");
    app.add_option("--frames", frames.text, "Quit cleanly after N frames")->type_name("N");
    app.add_option("--seconds", seconds.text,
                   "Quit cleanly after S seconds of game time (or of the run's clock)")
        ->type_name("S");
    app.add_option("--frame-time", frameTime.text, "Headless frame time in seconds (default 1/60)")
        ->type_name("DT");
    app.add_option("--seed", seed.text, "Seed of the random generator")->type_name("N");
    app.add_option("--data-dir", o.dataDir, "Directory for settings and screenshots (default: XDG data dir)");
    bool noLog = false;
    auto* logOption = app.add_option(
        "--log", o.logFile, "Write the log to FILE (default: rotorfire.log in the XDG state directory)");
    app.add_flag("--no-log", noLog, "Write no log file");
    app.add_option("--trace", o.traceFile, "Write host events as JSON lines to FILE");
    app.add_flag("--check-content", o.checkContent,
                 "Load every scene of every game, report every fault, exit");
    app.add_flag("--summary", o.summary, "Print what happened when the run ends");
    app.add_option("--width", width.text, "Window width in pixels")->type_name("W");
    app.add_option("--height", height.text, "Window height in pixels")->type_name("H");
    auto* fullscreen = app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    bool noVsync = false;
    auto* vsync = app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    app.add_option("--screenshot", shots,
                   "T:FILE.png: write the frame at T seconds of the run's clock (the input script's "
                   "\"time\" clock, which runs on while the game is paused; repeatable)");
    app.add_option("--input-script", o.inputScript, "Replay timed input events (JSON lines) from FILE");
    app.add_option("--record", o.recordFile, "Record the live input as JSON lines to FILE");
    app.add_flag("--touch-mouse", o.touchMouse, "The left mouse button acts as a touch");
    // The usage text is built now, so bots registered after this call would be missing from the
    // help.
    app.add_option("--bot", o.bot, "A bot plays through the input path: " + BotRegistry::instance().usage());

    // Asked before the parse, because --help prints inside the catch below; the hook must be set
    // by then.
    if (appHooks().helpEpilogue) app.footer(appHooks().helpEpilogue());
    try {
        // --help and --version leave through the same exception as real errors, and app.exit
        // prints the text for each.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and the version are a success; every other fault of the arguments is status 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // An absent option passes and leaves out as it was, so the caller's starting value is the
    // default.
    auto whole = [](const NumberOption& option, long long lo, long long hi, long long& out) {
        if (!option.given()) return true;
        auto v = wholeIn(option.text, lo, hi);
        if (!v)
            return option.refuse("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = *v;
        return true;
    };
    auto number = [](const NumberOption& option, double lo, double hi, const std::string& range,
                     double& out) {
        if (!option.given()) return true;
        auto v = numberIn(option.text, lo, hi);
        if (!v) return option.refuse("a number " + range);
        out = *v;
        return true;
    };
    // Width and height start from the defaults in AppOptions because they are written back whether
    // given or not.
    long long framesValue = 0, seedValue = 0, widthValue = o.width, heightValue = o.height;
    double secondsValue = 0;
    // The chain stops at the first bad option, so one message is printed even when several are
    // wrong. "Above 0" for the seconds is tested as at least 1e-9, since numberIn includes both of
    // its limits.
    if (!whole(frames, 1, maxFrames, framesValue) ||
        !number(seconds, 1e-9, maxSeconds, "above 0 and at most 1e9", secondsValue) ||
        !number(frameTime, minFrameTime, maxFrameTime, "from 0.0001 to 1", o.frameTime) ||
        !whole(seed, 0, maxSeed, seedValue) || !whole(width, minWidth, maxSide, widthValue) ||
        !whole(height, minHeight, maxSide, heightValue))
        return 2;
    o.width = int(widthValue);
    o.height = int(heightValue);

    for (const auto& s : sets) {
        auto eq = s.find('=');
        // An empty key is refused but an empty value is not: "a=" stores "" under a. Only the
        // first sign splits, so "a=b=c" gives a and "b=c".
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
    // The flag is negative and the option positive, so it is turned round here, after the parse
    // has filled it.
    o.vsync = !noVsync;
    // One of the two sides is enough to count as a chosen size; the other then keeps its default.
    o.windowGiven.size = width.given() || height.given();
    o.windowGiven.fullscreen = fullscreen->count() > 0;
    o.windowGiven.vsync = vsync->count() > 0;
    // The default log file is used only when neither --log nor --no-log was given.
    o.defaultLog = logOption->count() == 0 && !noLog;
    // Assigned only when given, or the 0 these locals start from would replace what AppOptions
    // holds for an absent option.
    if (frames.given()) o.frames = long(framesValue);
    if (seconds.given()) o.seconds = secondsValue;
    if (seed.given()) o.seed = static_cast<unsigned long long>(seedValue);
    if (listGames) parsed.action = AppAction::ListGames;
    // Comes second, so --check-content wins when --list-games is given too.
    if (o.checkContent) parsed.action = AppAction::CheckContent;
    return parsed;
}

} // namespace host
