#pragma once
// What the command line asks of a run. The run hands each host module the part that concerns
// it, as that module's own options, when it installs the module into the World.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/platform/backend.h"

namespace host {

struct AppOptions {
    std::string game;  // scene list name; empty: the project's default game
    std::string scene; // index or name to start at; empty: index 0
    std::vector<std::pair<std::string, std::string>> settings; // --set KEY=VALUE, in order
    bool headless = false;
    std::optional<long> frames;    // quit after this many frames
    std::optional<double> seconds; // quit after this much game time
    double frameTime = 1.0 / 60.0; // headless fixed frame time
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string logFile;
    bool defaultLog = false; // no --log: write rotorfire.log into the state directory (rotated)
    std::string traceFile;
    bool checkContent = false;
    bool summary = false; // print what happened at the end of the run

    // Window and rendering.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    struct {
        bool size = false, fullscreen = false, vsync = false;
    } windowGiven; // on the command line: what a player's stored choices leave alone
    std::vector<ScreenshotRequest> screenshots;

    // Input.
    std::string inputScript; // JSON lines of timed input events to replay
    std::string recordFile;  // where live input is recorded
    bool touchMouse = false; // the left mouse button acts as one touch
    std::string bot;         // a bot plays the run through the input path (host/app/bot.h)
};

} // namespace host
