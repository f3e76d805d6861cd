/*
 * Turns the physics settings file into a PhysicsSettings value. loadPhysicsSettings finds and
 * parses the file, then hands the JSON to readPhysicsSettings, which starts from the defaults and
 * overwrites them with what passes its checks. Faults go to the caller's ContentDiagnostics and do
 * not stop the rest from being read.
 */
#include "host/physics/physics_settings.h"

namespace host {

std::filesystem::path physicsSettingsPath() { return contentRoot() / "physics.json"; }

PhysicsSettings readPhysicsSettings(const nlohmann::json& j, const std::string& label,
                                    ContentDiagnostics& diag) {
    PhysicsSettings s;
    s.label = label;
    // The path names the faulty spot, such as "/ignoreCollisions/2"; an empty path means the
    // document itself.
    auto fault = [&](const std::string& path, const std::string& what) {
        diag.report({label, path, "expected " + what});
    };
    if (!j.is_object()) {
        fault("", "an object with gravity, queriesHitTriggers and ignoreCollisions");
        return s;
    }
    if (auto it = j.find("gravity"); it != j.end()) {
        // The size is tested first because indexing a const JSON array past its end is undefined.
        // Integers count as numbers, so [0, -10, 0] is accepted.
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number())
            s.gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
        else
            fault("/gravity", "three numbers [x, y, z]");
    }
    if (auto it = j.find("queriesHitTriggers"); it != j.end()) {
        if (it->is_boolean())
            s.queriesHitTriggers = it->get<bool>();
        else
            fault("/queriesHitTriggers", "true or false");
    }
    if (auto it = j.find("ignoreCollisions"); it != j.end()) {
        if (!it->is_array()) {
            fault("/ignoreCollisions", "a list of layer pairs");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& pair = (*it)[i];
                // Checks the kind of value only; whether a named layer exists is settled when the
                // settings are applied. A number such as 1.5 is refused.
                auto isLayer = [](const nlohmann::json& v) { return v.is_string() || v.is_number_integer(); };
                if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0]) || !isLayer(pair[1])) {
                    fault("/ignoreCollisions/" + std::to_string(i), "a pair of layer names or numbers");
                    // Only the bad entry is dropped: [["A", "B"], [3]] keeps the first pair and
                    // reports "/ignoreCollisions/1".
                    continue;
                }
                s.ignoreCollisions.emplace_back(pair[0], pair[1]);
            }
        }
    }
    // Reports unknown keys, so a misspelling such as "Gravity" does not pass unnoticed while the
    // default stays in force.
    for (const auto& [key, value] : j.items())
        if (key != "gravity" && key != "queriesHitTriggers" && key != "ignoreCollisions")
            fault("/" + key, "one of gravity, queriesHitTriggers, ignoreCollisions");
    return s;
}

PhysicsSettings loadPhysicsSettings(ContentDiagnostics& diag) {
    auto path = physicsSettingsPath();
    std::error_code ec;
    // With an error_code, exists() returns false on failure instead of throwing, so a path that
    // cannot be checked gives the defaults, like an absent file.
    if (!std::filesystem::exists(path, ec)) return {};
    auto j = readContentFile(path, diag);
    if (!j) return {};
    return readPhysicsSettings(*j, contentRelative(path), diag);
}

} // namespace host
