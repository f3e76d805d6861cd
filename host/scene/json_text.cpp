#include "host/scene/json_text.h"

#include "host/core/field_codec.h"

namespace host {
namespace {

// Whether brackets outside strings nest deeper than maxDepth. A scan of its own, because the
// parser's per-value callback would make objects with many members quadratic to read.
bool nestsDeeper(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, int maxDepth, JsonTextFault& fault) {
    if (nestsDeeper(text, maxDepth)) {
        fault = {true, "expected at most " + std::to_string(maxDepth) + " levels of nesting"};
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers such as 1e400 that no double holds (out_of_range).
        fault = {false, std::string("expected valid JSON: ") + e.what()};
    }
    return std::nullopt;
}

std::string shortJsonKind(const nlohmann::json& j) {
    if (!j.is_string()) return jsonKind(j);
    // A long or odd text is not copied into the message.
    const auto& s = j.get_ref<const std::string&>();
    if (s.size() > 40) return "a text of " + std::to_string(s.size()) + " bytes";
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace host
