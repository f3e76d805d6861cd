/*
 * Turns key codes and binding sources into wording for the player. displaySource() words mouse and
 * pad axes itself and passes key bindings on to displayKeyName(), which has fixed texts for a few
 * codes and derives the rest from the input map's key names.
 */
#include "options/key_names.h"

#include <cctype>
#include <string_view>

namespace game::options {

namespace {
// "LeftControl" -> "Left Control"
std::string spaced(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A space goes in only where a capital follows a non-capital, so a run of capitals stays
        // together. The casts matter because isupper() is undefined for negative char values.
        if (i > 0 && std::isupper((unsigned char)c) && !std::isupper((unsigned char)name[i - 1])) out += ' ';
        out += c;
    }
    return out;
}
} // namespace

std::string displayKeyName(host::KeyCode key) {
    using host::KeyCode;
    if (key == KeyCode::None) return "-";
    switch (key) {
    case KeyCode::Mouse0:
        return "Left mouse button";
    case KeyCode::Mouse1:
        return "Right mouse button";
    case KeyCode::Mouse2:
        return "Middle mouse button";
    default:
        break;
    }
    std::string_view name = host::keyCodeName(key);
    // The length test limits this to one character after the prefix: "Alpha1" has six and becomes
    // "1".
    if (name.starts_with("Alpha") && name.size() == 6) return std::string(name.substr(5));
    if (name.starts_with("Pad")) return "Pad " + spaced(name.substr(3));
    return spaced(name);
}

std::string displaySource(const host::AxisBinding& b) {
    using host::AxisSource;
    switch (b.source) {
    case AxisSource::MouseX:
        return "mouse left / right";
    case AxisSource::MouseY:
        return "mouse up / down";
    case AxisSource::MouseWheel:
        return "mouse wheel";
    case AxisSource::Pad: {
        // Indexed by PadAxis, so the order here must follow that enum.
        static const char* const names[] = {"pad left stick x",  "pad left stick y", "pad right stick x",
                                            "pad right stick y", "pad left trigger", "pad right trigger"};
        const int i = int(b.padAxis);
        return i >= 0 && i < int(host::PadAxis::Count) ? names[i] : "pad";
    }
    case AxisSource::Keys:
        break;
    }
    return displayKeyName(b.positive);
}

} // namespace game::options
