/*
 * Lenient access to parsed JSON for file readers. An absent member gives an empty result silently,
 * while one of the wrong kind is reported through expected and then gives the same empty result,
 * so the return value alone does not tell a caller which of the two happened.
 */
#include "host/anim/anim_content.h"

#include "host/core/field_codec.h"

namespace host::animcontent {

std::string describe(const nlohmann::json& j) { return jsonKind(j); }

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    // Two dots are refused anywhere, so "a..b" fails as well as "../a", while "a/b" passes.
    return name.find("..") == std::string_view::npos;
}

void Reader::onlyKeys(const nlohmann::json& j, const std::string& path,
                      std::initializer_list<std::string_view> keys) {
    // A value that is not an object has no keys to check and draws no report here.
    if (!j.is_object()) return;
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (auto key : keys)
            known = known || k == key;
        if (known) continue;
        std::string names;
        for (auto key : keys)
            names += (names.empty() ? "" : ", ") + std::string(key);
        expected(path + "/" + k, "one of the keys " + names + "; '" + k + "' is not one");
    }
}

std::optional<float> Reader::number(const nlohmann::json& j, const std::string& path, const char* key) {
    // On a value that is not an object find returns end, so the member counts as absent.
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_number()) {
        expected(path + "/" + key, "a number, found " + describe(*it));
        return std::nullopt;
    }
    return it->get<float>();
}

std::optional<std::string> Reader::text(const nlohmann::json& j, const std::string& path, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    if (!it->is_string()) {
        expected(path + "/" + key, "a text, found " + describe(*it));
        return std::nullopt;
    }
    return it->get<std::string>();
}

const nlohmann::json* Reader::list(const nlohmann::json& j, const std::string& path, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) {
        expected(path + "/" + key, "a list, found " + describe(*it));
        return nullptr;
    }
    // The pointer leads into j, so it holds only while that document lives unchanged.
    return &*it;
}

} // namespace host::animcontent
