#include "host/scene/json_text.h"

namespace host {
namespace {
struct TooDeep {};
} // namespace

std::optional<nlohmann::json> parseJsonText(std::string_view text, int maxDepth, JsonTextFault& fault) {
    auto depthGuard = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxDepth) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthGuard);
    } catch (const TooDeep&) {
        fault = {true, "expected at most " + std::to_string(maxDepth) + " levels of nesting"};
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers such as 1e400 that no double holds (out_of_range).
        fault = {false, std::string("expected valid JSON: ") + e.what()};
    }
    return std::nullopt;
}

std::string shortJsonKind(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
        const auto& s = j.get_ref<const std::string&>();
        if (s.size() > 40) return "a text of " + std::to_string(s.size()) + " bytes";
        return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "the number " + j.dump();
    case nlohmann::json::value_t::array:
        return "a list of " + std::to_string(j.size());
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

} // namespace host
