#pragma once
// The game-wide content settings of content/project.json: tags, layer names, and sections that
// host modules read (the physics collision matrix, the input map ...).
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/scene/content_file.h"

namespace host {

class Project {
public:
    // Reads content/project.json under the current content root; a missing file means no limits.
    static bool load(ContentDiagnostics& diag);
    static void reset();
    // True for every tag when the project lists none.
    static bool knowsTag(std::string_view tag);
    static const std::vector<std::string>& tags();
    // A section of the file, or null.
    static const nlohmann::json& section(std::string_view name);
    static std::string defaultGame();
};

} // namespace host
