#pragma once
// Games: scene lists in content/games/NAME.json, {"title": "...", "scenes": ["splash", ...]}.
// The host loads index 0 at start; behaviours load by index or by name.
#include <optional>
#include <string>
#include <vector>

#include "host/scene/content_file.h"

namespace host {

class World;

struct SceneList {
    std::string name;  // the file's name: "sniper", "sandbox"
    std::string title;
    std::vector<std::string> scenes; // scene names, content/scenes/NAME.json

    int indexOf(const std::string& scene) const; // by full name or by its last path part; -1 if none
};

std::optional<SceneList> loadSceneList(const std::string& game, ContentDiagnostics& diag);
// The names of content/games/*.json, sorted.
std::vector<std::string> listGames();

// Makes the list the World's scene list: later scene loads by index or name use it.
void installSceneList(World& world, SceneList list);

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool isValid() const { return buildIndex >= 0; }
};

// The behaviours' face of scene loading: takes effect after the current frame.
struct SceneManager {
    static void LoadScene(int index);
    static void LoadScene(const std::string& name);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
};

} // namespace host
