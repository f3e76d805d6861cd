#pragma once
// Builds scene objects from content: scene files (content/scenes/NAME.json) and templates
// (content/templates/NAME.json).
//
// An object:  {"name": "Rig", "id": "rig", "tag": "Player", "layer": 8 | "Enemy", "active": true,
//              "position": [x, y, z], "rotation": [ex, ey, ez] | [x, y, z, w], "scale": [x, y, z],
//              "components": [{"type": "Camera", "enabled": true, "fieldOfView": 60}, ...],
//              "children": [object, ...]}
// A template instance: {"template": "soldier", "name": ..., "position": ..., (object keys),
//              "overrides": [{"object": "Gun/Muzzle", "type": "TypeName", "fields": {...}}]}
// A scene:    {"objects": [object, ...]}        A template file: one object.
// References to objects are paths of names within the file ("Rig/Camera"), "#id", or
// {"template": "name"} for a template's original.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/scene/content_file.h"

namespace host {

class World;
class GameObject;

// Builds a scene's objects into the World and wakes them; false when the file is unreadable.
bool loadSceneFile(World& world, const std::filesystem::path& file, ContentDiagnostics& diag);
bool loadSceneJson(World& world, const nlohmann::json& scene, const std::string& label, ContentDiagnostics& diag);
// Builds a template's original (inactive, never found); nullptr when it cannot be read.
GameObject* loadTemplateFile(World& world, const std::string& name, ContentDiagnostics& diag);
GameObject* loadTemplateJson(World& world, const nlohmann::json& root, const std::string& label,
                             ContentDiagnostics& diag);

std::filesystem::path sceneFilePath(const std::string& sceneName);
std::filesystem::path templateFilePath(const std::string& templateName);

} // namespace host
