/*
 * Reads a game's list of scenes and carries out scene changes against it. SceneManager only leaves
 * a request with the World; the loader that installSceneList registers there turns the request
 * into a position in the list, unloads the old scene and builds the new one. It then stores the
 * index and short name in the World, where GetActiveScene finds them.
 */
#include "host/scene/scene_list.h"

#include <algorithm>
#include <chrono>

#include "host/core/log.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/scene/scene_loader.h"
#include "host/storage/player_prefs.h"

namespace host {

// The first match wins: "levels/one" is found by that name or by "one", and when two entries end
// in "one" the short name means the earlier.
int SceneList::indexOf(const std::string& scene) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string& s = scenes[i];
        auto slash = s.rfind('/');
        if (s == scene || (slash != std::string::npos && s.substr(slash + 1) == scene)) return int(i);
    }
    return -1;
}

std::optional<SceneList> loadSceneList(const std::string& game, ContentDiagnostics& diag) {
    auto file = contentRoot() / "games" / (game + ".json");
    std::error_code ec;
    // Asked first so that a mistyped game name is reported as a missing list, not as an unreadable
    // file.
    if (!std::filesystem::exists(file, ec)) {
        diag.report({contentRelative(file), "", "expected a scene list named '" + game + "'"});
        return std::nullopt;
    }
    auto j = readContentFile(file, diag);
    if (!j) return std::nullopt;
    const std::string label = contentRelative(file);
    SceneList list;
    list.name = game;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        diag.report({label, "", "expected a scene list {\"title\": ..., \"scenes\": [\"name\", ...]}"});
        return std::nullopt;
    }
    list.title = game;
    if (auto title = j->find("title"); title != j->end()) {
        if (title->is_string())
            list.title = title->get<std::string>();
        else
            diag.report({label, "/title", "expected the game's title as a text, found " + jsonKind(*title)});
    }
    const auto& scenes = (*j)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            diag.report({label, "/scenes/" + std::to_string(i),
                         "expected a scene name, found " + jsonKind(scenes[i])});
            // A skipped entry takes no index: ["a", 5, "b"] leaves "b" at index 1, which is what
            // LoadScene(1) then means.
            continue;
        }
        list.scenes.push_back(scenes[i].get<std::string>());
    }
    if (list.scenes.empty()) {
        diag.report({label, "/scenes", "expected at least one scene"});
        return std::nullopt;
    }
    return list;
}

std::vector<std::string> listGames() {
    std::vector<std::string> out;
    std::error_code ec;
    // With ec a missing folder gives an empty list instead of an exception. The order of a
    // directory walk is unspecified, hence the sort.
    for (const auto& e : std::filesystem::directory_iterator(contentRoot() / "games", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void installSceneList(World& world, SceneList list) {
    world.service<SceneList>() = std::move(list);
    world.setSceneLoader([](World& w, const SceneRequest& request) {
        // Looked up at each load, since the lambda captures nothing: a list installed later is the
        // one used.
        const SceneList& scenes = w.service<SceneList>();
        int index = request.index >= 0 ? request.index : scenes.indexOf(request.name);
        // Refused before anything is unloaded, so a wrong index or name leaves the running scene
        // as it is.
        if (index < 0 || index >= int(scenes.scenes.size())) {
            if (request.index >= 0)
                log::errorf("LoadScene: the scene list '{}' has no scene at index {} ({} scenes)",
                            scenes.name, request.index, scenes.scenes.size());
            else
                log::errorf("LoadScene: the scene list '{}' has no scene named '{}'", scenes.name,
                            request.name);
            return false;
        }
        auto started = std::chrono::steady_clock::now();
        PlayerPrefs::current().flush();
        w.unloadScene();
        ContentDiagnostics diag;
        const std::string& name = scenes.scenes[size_t(index)];
        bool ok = loadSceneFile(w, sceneFilePath(name), diag);
        // Set even when the load failed: the old scene is already gone, so the World must not go
        // on naming it. The short name is kept, "one" for "levels/one".
        w.sceneIndex = index;
        auto slash = name.rfind('/');
        w.sceneName = slash == std::string::npos ? name : name.substr(slash + 1);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        trace::emit("scene_load", {{"index", index},
                                   {"name", w.sceneName},
                                   {"objects", w.objectCount()},
                                   {"faults", diag.errors().size()},
                                   {"ms", ms}});
        return ok;
    });
}

void SceneManager::LoadScene(int index) { World::require().requestScene({index, {}}); }
// The index -1 tells the loader to go by name.
void SceneManager::LoadScene(const std::string& name) { World::require().requestScene({-1, name}); }

Scene SceneManager::GetActiveScene() {
    World& w = World::require();
    return Scene{w.sceneIndex, w.sceneName};
}

int SceneManager::sceneCountInBuildSettings() {
    return int(World::require().service<SceneList>().scenes.size());
}

} // namespace host
