#pragma once
// What the executable adds to a run without the host knowing its games: a text for the end of
// --help, the window settings a player chose (when the command line chose none), and a call once
// the World's modules and settings are in place.
#include <functional>
#include <string>

namespace host {

class World;
struct AppOptions;

struct AppHooks {
    std::function<std::string()> helpEpilogue;
    // After the settings are loaded, before the window opens: may change the window options the
    // command line left alone (AppOptions::windowGiven says which).
    std::function<void(AppOptions&)> windowChoices;
    // After the modules are installed and --set has been applied, before the first frame.
    std::function<void(World&)> worldReady;
};

AppHooks& appHooks();

} // namespace host
