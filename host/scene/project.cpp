/*
 * Holds the settings of project.json in one state shared by the whole process: load clears and
 * fills it, the other calls read it. Tags and layer names are taken apart at load time, while the
 * file's JSON is kept whole so that sections can be looked up by name when asked for.
 */
#include "host/scene/project.h"

#include <algorithm>

#include "host/core/layers.h"

namespace host {
namespace {
struct State {
    nlohmann::json file = nlohmann::json::object();
    std::vector<std::string> tags;
};
State& state() {
    static State s;
    return s;
}
const std::vector<std::string> builtinTags = {"Untagged", "MainCamera", "Player",        "Respawn",
                                              "Finish",   "EditorOnly", "GameController"};
} // namespace

void Project::reset() {
    // A reference got from section() points into this state and is dead after a reset or a load.
    state() = State{};
    Layers::resetNames();
}

bool Project::load(ContentDiagnostics& diag) {
    reset();
    auto path = contentRoot() / "project.json";
    std::error_code ec;
    // A status that cannot be read counts as a missing file, and the empty tag list then lets
    // every tag through.
    if (!std::filesystem::exists(path, ec)) return true;
    auto j = readContentFile(path, diag);
    if (!j) return false;
    const std::string label = contentRelative(path);
    if (!j->is_object()) {
        diag.report({label, "", "expected an object with tags and layers"});
        return false;
    }
    State& s = state();
    s.file = *j;
    if (auto t = j->find("tags"); t != j->end()) {
        if (!t->is_array())
            diag.report({label, "/tags", "expected a list of tag names"});
        else
            for (size_t i = 0; i < t->size(); ++i) {
                if ((*t)[i].is_string())
                    s.tags.push_back((*t)[i].get<std::string>());
                else
                    diag.report({label, "/tags/" + std::to_string(i), "expected a tag name"});
            }
        // Runs even for an empty or faulty "tags": the list then holds the seven built-in tags, so
        // knowsTag refuses the others.
        for (const auto& b : builtinTags)
            if (std::find(s.tags.begin(), s.tags.end(), b) == s.tags.end()) s.tags.push_back(b);
    }
    if (auto l = j->find("layers"); l != j->end()) {
        if (!l->is_object())
            diag.report({label, "/layers", "expected {\"8\": \"Enemy\", ...}"});
        else
            for (auto& [k, v] : l->items()) {
                int layer = -1;
                try {
                    // stoi throws on a key that does not start with a number or is beyond int;
                    // layer stays -1 and is reported below.
                    layer = std::stoi(k);
                } catch (...) {
                }
                if (layer < 0 || layer >= Layers::Count || !v.is_string())
                    diag.report({label, "/layers/" + k, "expected a layer number 0-31 naming a text"});
                else
                    Layers::setName(layer, v.get<std::string>());
            }
    }
    // Faulty tags and layers do not fail the load; they show in diag.
    return true;
}

bool Project::knowsTag(std::string_view tag) {
    const auto& t = state().tags;
    return t.empty() || std::find(t.begin(), t.end(), tag) != t.end();
}

const std::vector<std::string>& Project::tags() { return state().tags; }

const nlohmann::json& Project::section(std::string_view name) {
    static const nlohmann::json none;
    const auto& f = state().file;
    auto it = f.find(std::string(name));
    return it == f.end() ? none : *it;
}

std::string Project::defaultGame() {
    const auto& f = state().file;
    if (auto it = f.find("defaultGame"); it != f.end() && it->is_string()) return it->get<std::string>();
    return "sniper";
}

} // namespace host
