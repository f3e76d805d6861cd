#pragma once
// The settings file's text: turning the values into it and reading them back out of it.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

// A key holds exactly one of these.
using SettingValue = std::variant<int, float, std::string>;
using SettingMap = std::map<std::string, SettingValue>;

// Larger settings files are neither read nor written.
inline constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// "int", "float" or "string".
const char* settingTypeName(const SettingValue& value);
// The value as the file writes it (a float that is not finite becomes "nan", "inf" or "-inf").
nlohmann::json settingValueJson(const SettingValue& value);

std::string encodeSettings(const SettingMap& values);

struct DecodedSettings {
    // Set when the file as a whole cannot be used; says what is wrong with it.
    std::optional<std::string> damage;
    SettingMap values;
    // One line per entry that was left out: the quoted key and why.
    std::vector<std::string> skipped;
};
DecodedSettings decodeSettings(std::string_view text);

bool isValidUtf8(std::string_view text);
// The text with every invalid UTF-8 sequence replaced by U+FFFD, so that it can always be written.
std::string toValidUtf8(std::string_view text);

} // namespace host
