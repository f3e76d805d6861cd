// The settings file is one JSON object, indented for reading and editing by hand:
//
//   {
//     "format": "rotorfire-settings",
//     "version": 1,
//     "values": {
//       "SoundOn": { "string": "True" },
//       "levelno": { "int": 2 },
//       "x": { "float": 0.5 }
//     }
//   }
//
// Each entry names its type. Ints are JSON integers within the range of int. Floats are written as the
// shortest decimal that reads back as the same float; "nan", "inf" and "-inf" stand for the values JSON
// has no number for. Keys and strings are UTF-8 text, escaped as JSON requires.
#include "host/storage/settings_codec.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "host/scene/json_text.h"

namespace host {
namespace {

constexpr const char* kFormat = "rotorfire-settings";
constexpr int kVersion = 1;
// The file itself needs four levels; anything much deeper is damage, not settings.
constexpr int kMaxSettingsDepth = 16;

nlohmann::json floatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // A float widened to double prints as e.g. 0.10000000149011612; the double nearest to the float's
    // shortest text prints as 0.1 and still narrows back to the same float.
    std::string shortest = fmt::format("{}", f);
    double d = 0;
    auto [end, ec] = std::from_chars(shortest.data(), shortest.data() + shortest.size(), d);
    if (ec == std::errc() &&
        std::bit_cast<std::uint32_t>(static_cast<float>(d)) == std::bit_cast<std::uint32_t>(f))
        return d;
    return static_cast<double>(f);
}

std::optional<float> floatFrom(const nlohmann::json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    const double largest = std::numeric_limits<float>::max();
    // Text a little above the largest float (such as its shortest form 3.4028235e38) still rounds to it;
    // from halfway to the next power of two on it would round to infinity.
    if (!std::isfinite(d) || std::fabs(d) >= 0x1.ffffffp127) return std::nullopt;
    if (std::fabs(d) > largest) return static_cast<float>(std::copysign(largest, d));
    return static_cast<float>(d);
}

std::optional<int> intFrom(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(INT_MAX)) return std::nullopt;
        return int(u);
    }
    if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return int(i);
    }
    return std::nullopt;
}

std::string quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The value of one entry, or why it cannot be used.
std::variant<SettingValue, std::string> decodeEntry(const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1)
        return std::string("expected an object with exactly one of \"int\", \"float\", \"string\"");
    auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& v = only.value();
    if (type == "int") {
        if (auto i = intFrom(v)) return SettingValue(*i);
        return std::string("\"int\" needs an integer within the range of int");
    }
    if (type == "float") {
        if (auto f = floatFrom(v)) return SettingValue(*f);
        return std::string(
            "\"float\" needs a number within the range of float, \"nan\", \"inf\" or \"-inf\"");
    }
    if (type == "string") {
        if (v.is_string()) return SettingValue(v.get<std::string>());
        return std::string("\"string\" needs a JSON string");
    }
    return fmt::format("unknown type {}", quoted(type));
}

} // namespace

const char* settingTypeName(const SettingValue& value) {
    switch (value.index()) {
    case 0:
        return "int";
    case 1:
        return "float";
    default:
        return "string";
    }
}

nlohmann::json settingValueJson(const SettingValue& value) {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return floatJson(*f);
    return std::get<std::string>(value);
}

std::string encodeSettings(const SettingMap& values) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    // The keys come sorted and unique from the map: appending them directly keeps the save linear
    // (looking each one up first in the ordered object would make it quadratic).
    auto& list = entries.get_ref<nlohmann::ordered_json::object_t&>();
    list.reserve(values.size());
    for (const auto& [key, value] : values) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry[settingTypeName(value)] = settingValueJson(value);
        list.emplace_back(key, std::move(entry));
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    doc["values"] = std::move(entries);
    // The store keeps its text valid UTF-8; replacing is only a guard against throwing here.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

DecodedSettings decodeSettings(std::string_view text) {
    DecodedSettings out;
    JsonTextFault fault;
    auto parsed = parseJsonText(text, kMaxSettingsDepth, fault);
    if (!parsed) {
        out.damage = fault.tooDeep
                         ? fmt::format("is nested deeper than {} levels", kMaxSettingsDepth)
                         : "is not valid JSON (" + fault.message.substr(fault.message.find(':') + 2) + ")";
        return out;
    }
    nlohmann::json doc = std::move(*parsed);
    if (!doc.is_object()) {
        out.damage = "is not a JSON object";
        return out;
    }
    auto format = doc.find("format");
    if (format == doc.end() || *format != kFormat) {
        out.damage = fmt::format("is not a settings file (\"format\" is not \"{}\")", kFormat);
        return out;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) {
        out.damage =
            fmt::format("has an unsupported version ({})", version == doc.end()   ? std::string("none")
                                                           : version->is_number() ? version->dump()
                                                                                  : shortJsonKind(*version));
        return out;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        out.damage = "has no \"values\" object";
        return out;
    }
    for (const auto& [key, entry] : values->items()) {
        auto decoded = decodeEntry(entry);
        if (auto* value = std::get_if<SettingValue>(&decoded))
            out.values.emplace(key, std::move(*value));
        else
            out.skipped.push_back(fmt::format("{}: {}", quoted(key), std::get<std::string>(decoded)));
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0; // overlong
            if (c == 0xED) hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90; // overlong
            if (c == 0xF4) hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (text.size() - i < len) return false;
        auto c1 = static_cast<unsigned char>(text[i + 1]);
        if (c1 < lo || c1 > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            auto ck = static_cast<unsigned char>(text[i + k]);
            if (ck < 0x80 || ck > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

std::string toValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string escaped =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(escaped).get<std::string>();
}

} // namespace host
