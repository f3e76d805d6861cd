#pragma once
// JSON text from outside the program, parsed within bounds: any fault of the text (bad syntax, a
// number beyond the range of double, nesting deeper than allowed) comes back as one short line,
// never as an exception or a deep recursion.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

struct JsonTextFault {
    bool tooDeep = false;
    std::string message; // "expected ...", one line
};

std::optional<nlohmann::json> parseJsonText(std::string_view text, int maxDepth, JsonTextFault& fault);

// The kind of a value in a few words ("a list of 3", "an object", "the number 2"), never its
// whole text, so that a huge or deep value cannot flood a message.
std::string shortJsonKind(const nlohmann::json& j);

} // namespace host
