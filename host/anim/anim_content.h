#pragma once
// Small helpers shared by the clip and animator file readers: each fault names the file, the
// JSON path and what was expected, and reading goes on with the next item.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/scene/content_file.h"

namespace host::animcontent {

class Reader {
public:
    Reader(std::string label, ContentDiagnostics& diag) : label_(std::move(label)), diag_(diag) {}

    void expected(const std::string& path, const std::string& what) {
        diag_.report({label_, path, "expected " + what});
    }
    // Reports every key of an object that is not one of the known ones.
    void onlyKeys(const nlohmann::json& j, const std::string& path,
                  std::initializer_list<std::string_view> keys);
    // An optional number member; reports and gives nothing when it is there but not a number.
    std::optional<float> number(const nlohmann::json& j, const std::string& path, const char* key);
    std::optional<std::string> text(const nlohmann::json& j, const std::string& path, const char* key);
    // A required list member; nullptr (after reporting a wrong kind) when absent or not a list.
    const nlohmann::json* list(const nlohmann::json& j, const std::string& path, const char* key);

    const std::string& label() const { return label_; }
    ContentDiagnostics& diagnostics() { return diag_; }

private:
    std::string label_;
    ContentDiagnostics& diag_;
};

std::string describe(const nlohmann::json& j);
// Asset names are file names under their folder: no empty name, no ".." and no absolute path.
bool isSafeAssetName(std::string_view name);

} // namespace host::animcontent
