#pragma once
// The game's physics settings, content/physics.json:
//   {"gravity": [0, -9.81, 0],
//    "queriesHitTriggers": true,
//    "ignoreCollisions": [["Player", "Projectile"], [11, 12], ...]}
// Layers are named as the project names them, or given by number.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/math/vector.h"
#include "host/scene/content_file.h"

namespace host {

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    // Layer pairs that never collide, as content wrote them (names resolve when applied).
    std::vector<std::pair<nlohmann::json, nlohmann::json>> ignoreCollisions;
    std::string label = "physics.json"; // where they came from, for messages
};

// Reads settings from JSON; faults are reported and the defaults kept for what is wrong.
PhysicsSettings readPhysicsSettings(const nlohmann::json& j, const std::string& label,
                                    ContentDiagnostics& diag);
// content/physics.json; defaults when the file is absent.
PhysicsSettings loadPhysicsSettings(ContentDiagnostics& diag);
std::filesystem::path physicsSettingsPath();

} // namespace host
