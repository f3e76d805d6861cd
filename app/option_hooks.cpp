/*
 * Fills three callbacks in the host's shared hooks object. Installing them reads no stored option;
 * that waits until the host calls them. Help text loads the key bindings on each call, and the
 * window callback reads the stored options afresh.
 */
#include "app/option_hooks.h"

#include "host/app/app_hooks.h"
#include "host/app/options.h"
#include "host/app/run_files.h"
#include "host/input/input_map.h"
#include "host/storage/player_prefs.h"
#include "options/apply_options.h"
#include "options/controls_help.h"
#include "options/option_values.h"

namespace app {

namespace opt = game::options;

void installOptionHooks() {
    host::AppHooks& hooks = host::appHooks();
    hooks.helpEpilogue = [] {
        host::useContentOfThisProgram();
        host::ContentDiagnostics diag;
        return "\nControls (the options screen shows them too, with the keys as rebound):\n" +
               opt::controlsHelpText(host::InputMap::load(diag));
    };
    hooks.windowChoices = [](host::AppOptions& o) {
        using host::PlayerPrefs;
        const opt::OptionValues v = opt::readOptions();
        // A stored width counts only if the command line gave no size and the key exists;
        // otherwise o keeps its own.
        if (!o.windowGiven.size && PlayerPrefs::HasKey(opt::key::windowWidth)) o.width = v.windowWidth;
        if (!o.windowGiven.size && PlayerPrefs::HasKey(opt::key::windowHeight)) o.height = v.windowHeight;
        if (!o.windowGiven.fullscreen && PlayerPrefs::HasKey(opt::key::fullscreen))
            o.fullscreen = v.fullscreen;
        if (!o.windowGiven.vsync && PlayerPrefs::HasKey(opt::key::vsync)) o.vsync = v.vsync;
    };
    hooks.worldReady = [](host::World& world) { opt::applyOptions(world); };
}

} // namespace app
