/*
 * Loads the project, the input map and the physics settings, then the listed scenes and the
 * template files, and gathers the faults of all of them in one ContentDiagnostics. Each scene and
 * template gets a World of its own, gone before the next is made, so nothing carries over between
 * them that way. The faults are printed together at the end.
 */
#include "host/app/check_content.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <tuple>

#include "host/app/host_modules.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input_map.h"
#include "host/physics/physics_settings.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/scene/scene_loader.h"
#include "host/storage/player_prefs.h"

namespace host {

int checkContentCommand() {
    ContentDiagnostics diag;
    // Faults are printed below without repeats, so they are not logged as they are found.
    diag.setLogging(false);
    registerHostTypes();
    Project::load(diag);
    InputMap::load(diag);
    loadPhysicsSettings(diag);
    // Behaviours woken by the loads must not touch the player's settings.
    SettingsStore scratch;
    // PlayerPrefs now points at a local, so it has to be reset before this function returns.
    PlayerPrefs::use(&scratch);
    int scenes = 0;
    for (const auto& game : listGames()) {
        auto list = loadSceneList(game, diag);
        if (!list) continue;
        for (const auto& scene : list->scenes) {
            World world;
            installSceneList(world, *list);
            loadSceneFile(world, sceneFilePath(scene), diag);
            ++scenes;
        }
    }
    int templates = 0;
    std::error_code ec;
    // With ec passed, a missing templates folder gives an empty range instead of an exception, and
    // the count stays 0.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentRoot() / "templates", ec)) {
        if (entry.path().extension() != ".json") continue;
        // templates/a/b.json becomes "a/b": relative to the folder, without extension, with
        // forward slashes on every platform.
        auto name = std::filesystem::relative(entry.path(), contentRoot() / "templates").replace_extension();
        World world;
        loadTemplateFile(world, name.generic_string(), diag);
        ++templates;
    }
    PlayerPrefs::use(nullptr);
    // A scene listed by several games, or a template used by many scenes, has its faults found
    // once per load: each is listed once.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    size_t faults = 0;
    for (const auto& e : diag.errors()) {
        if (!seen.insert({e.file, e.path, e.message}).second) continue;
        std::printf("%s\n", e.describe().c_str());
        ++faults;
    }
    std::printf("check-content: %d scenes of %zu games and %d templates, %zu faults\n", scenes,
                listGames().size(), templates, faults);
    // Dropping repeats does not affect the status, which comes from the full diagnostics.
    return diag.ok() ? 0 : 1;
}

} // namespace host
