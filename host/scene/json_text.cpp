#include "host/scene/json_text.h"

#include <cstring>

#include "host/core/field_codec.h"

namespace host {
namespace {

// Whether brackets outside strings nest deeper than maxDepth. A scan of its own, because the
// parser's per-value callback would make objects with many members quadratic to read. Texts are
// crossed from quote to quote: a quote after an odd run of backslashes belongs to the text.
bool nestsDeeper(std::string_view text, int maxDepth) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            for (;;) {
                const auto* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
                if (!quote) return false; // a text left open: the parser reports it
                const char* run = quote;
                while (run > p && run[-1] == '\\')
                    --run;
                p = quote + 1;
                if ((quote - run) % 2 == 0) break;
            }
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
