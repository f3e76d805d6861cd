#include "host/app/check_content.h"

#include <cstdio>
#include <filesystem>

#include "host/app/host_modules.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/scene/scene_loader.h"
#include "host/storage/player_prefs.h"

namespace host {

int checkContentCommand() {
    ContentDiagnostics diag;
    diag.setLogging(false);
    registerHostTypes();
    Project::load(diag);
    // Behaviours woken by the loads must not touch the player's settings.
    SettingsStore scratch;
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentRoot() / "templates", ec)) {
        if (entry.path().extension() != ".json") continue;
        auto name = std::filesystem::relative(entry.path(), contentRoot() / "templates").replace_extension();
        World world;
        loadTemplateFile(world, name.generic_string(), diag);
        ++templates;
    }
    PlayerPrefs::use(nullptr);
    for (const auto& e : diag.errors())
        std::printf("%s\n", e.describe().c_str());
    std::printf("check-content: %d scenes of %zu games and %d templates, %zu faults\n", scenes,
                listGames().size(), templates, diag.errors().size());
    return diag.ok() ? 0 : 1;
}

} // namespace host
