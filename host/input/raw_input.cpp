/*
 * Converts device events to JSON objects and back. Each event type has a fixed text name and its
 * own set of fields; the writer emits just those fields, and the reader picks them out and checks
 * them. The two switches mirror each other, so a field added to one belongs in the other as well.
 * The "frame" or "time" stamp of a script line is neither written nor read here and is left to the
 * caller.
 */
#include "host/input/raw_input.h"

#include <array>
#include <climits>
#include <cmath>

namespace host {
namespace {

// Indexed by RawInputType's value, and the index found when reading is cast back to the enum. A
// new type needs its name at the same position, and the array size raised.
constexpr std::array<const char*, 17> typeNames = {
    "key_down",       "key_up",     "mouse_move",      "mouse_down",    "mouse_up", "scroll",
    "touch_begin",    "touch_move", "touch_end",       "touch_cancel",  "tilt",     "pad_connect",
    "pad_disconnect", "pad_axis",   "pad_button_down", "pad_button_up", "text"};

// Reads a required number. `ok` is cleared on failure but not set on success, so a caller can read
// several fields with one flag and test it once at the end. Writing the range test as a negated
// comparison makes NaN fail as well.
float num(const nlohmann::json& j, const char* key, bool& ok) {
    auto it = j.find(key);
    // Finite in float too: 1e300 would become infinity and spread through the pointer's motion.
    if (it == j.end() || !it->is_number() || !(std::fabs(it->get<double>()) <= 3.0e38)) {
        ok = false;
        return 0;
    }
    return it->get<float>();
}

// Reads an optional integer leniently: absent, not an integer or too large for int all give `dflt`
// without an error. A "finger" of 2.5 or 1.0 therefore becomes the default.
int whole(const nlohmann::json& j, const char* key, int dflt) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return dflt;
    // Read as 64 bits first, so that 5000000000 is seen to be out of range instead of wrapping to
    // some other int.
    const auto v = it->get<long long>();
    return v >= INT_MIN && v <= INT_MAX ? int(v) : dflt;
}

// A text field, or `dflt` when absent; nullopt when it holds something else.
std::optional<std::string> text(const nlohmann::json& j, const char* key, std::string dflt) {
    auto it = j.find(key);
    if (it == j.end()) return dflt;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

// The event must have a valid type, since it indexes the name array unchecked.
nlohmann::json toJson(const RawInput& e) {
    nlohmann::json j = {{"type", typeNames[size_t(e.type)]}};
    switch (e.type) {
    case RawInputType::KeyDown:
    case RawInputType::KeyUp:
        j["key"] = std::string(keyCodeName(e.key));
        break;
    case RawInputType::MouseMove:
        j["x"] = e.position.x, j["y"] = e.position.y, j["dx"] = e.delta.x, j["dy"] = e.delta.y;
        break;
    case RawInputType::MouseDown:
    case RawInputType::MouseUp:
        // A mouse button is written as its number; pad buttons, which share the `button` field,
        // are written by name below.
        j["button"] = e.button, j["x"] = e.position.x, j["y"] = e.position.y;
        break;
    case RawInputType::Scroll:
        j["dx"] = e.delta.x, j["dy"] = e.delta.y;
        break;
    case RawInputType::TouchBegin:
    case RawInputType::TouchMove:
    case RawInputType::TouchEnd:
    case RawInputType::TouchCancel:
        j["finger"] = e.finger, j["x"] = e.position.x, j["y"] = e.position.y;
        break;
    case RawInputType::Tilt:
        j["x"] = e.tilt.x, j["y"] = e.tilt.y, j["z"] = e.tilt.z;
        break;
    case RawInputType::PadConnect:
        j["pad"] = e.pad, j["name"] = e.text;
        break;
    case RawInputType::PadDisconnect:
        j["pad"] = e.pad;
        break;
    case RawInputType::PadAxisMove:
        j["pad"] = e.pad, j["axis"] = std::string(padAxisName(e.axis)), j["value"] = e.value;
        break;
    case RawInputType::PadButtonDown:
    case RawInputType::PadButtonUp:
        j["pad"] = e.pad, j["button"] = std::string(padButtonName(PadButton(e.button)));
        break;
    case RawInputType::Text:
        j["text"] = e.text;
        break;
    }
    return j;
}

// Fields that the type does not use are ignored, and `error` is left alone on success.
std::optional<RawInput> rawInputFromJson(const nlohmann::json& j, std::string& error) {
    // The presence test has to come before the access: operator[] on a const object must not be
    // given a missing key.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = "expected an object with a \"type\"";
        return std::nullopt;
    }
    std::string type = j["type"].get<std::string>();
    RawInput e;
    size_t t = 0;
    // Linear search for the name; "tilt" stops at t = 10, the value of RawInputType::Tilt.
    while (t < typeNames.size() && type != typeNames[t])
        ++t;
    if (t == typeNames.size()) {
        error = "expected a known event type, found \"" + type + "\"";
        return std::nullopt;
    }
    e.type = RawInputType(t);
    // Gathers the outcome of every num() call below and is tested once after the switch.
    bool ok = true;
    switch (e.type) {
    case RawInputType::KeyDown:
    case RawInputType::KeyUp: {
        auto key = j.contains("key") && j["key"].is_string() ? keyCodeFromName(j["key"].get<std::string>())
                                                             : std::nullopt;
        // An unknown key name rejects the line; it does not turn into KeyCode::None.
        if (!key) {
            error = "expected \"key\": a key code name such as \"Space\"";
            return std::nullopt;
        }
        e.key = *key;
        break;
    }
    case RawInputType::MouseMove:
        e.position = {num(j, "x", ok), num(j, "y", ok)};
        // Motion is optional, but "dx" brings "dy" with it: one without the other is an error when
        // "dx" is the one given.
        if (j.contains("dx")) e.delta = {num(j, "dx", ok), num(j, "dy", ok)};
        break;
    case RawInputType::MouseDown:
    case RawInputType::MouseUp:
        e.button = whole(j, "button", 0);
        // A button line may leave out the position, which then keeps its default; with "x"
        // present, "y" is required.
        if (j.contains("x")) e.position = {num(j, "x", ok), num(j, "y", ok)};
        break;
    case RawInputType::Scroll:
        // The vertical amount is required, the horizontal one defaults to 0.
        e.delta = {j.contains("dx") ? num(j, "dx", ok) : 0, num(j, "dy", ok)};
        break;
    case RawInputType::TouchBegin:
    case RawInputType::TouchMove:
    case RawInputType::TouchEnd:
    case RawInputType::TouchCancel:
        e.finger = whole(j, "finger", 0);
        e.position = {num(j, "x", ok), num(j, "y", ok)};
        break;
    case RawInputType::Tilt:
        e.tilt = {num(j, "x", ok), num(j, "y", ok), num(j, "z", ok)};
        break;
    case RawInputType::PadConnect:
        e.pad = whole(j, "pad", 0);
        // A missing name falls back to "game pad", while a name that is not a text rejects the
        // line.
        if (auto name = text(j, "name", "game pad")) {
            e.text = *name;
        } else {
            error = "expected \"name\": the pad's name as a text";
            return std::nullopt;
        }
        break;
    case RawInputType::PadDisconnect:
        e.pad = whole(j, "pad", 0);
        break;
    case RawInputType::PadAxisMove: {
        e.pad = whole(j, "pad", 0);
        auto axis = j.contains("axis") && j["axis"].is_string()
                        ? padAxisFromName(j["axis"].get<std::string>())
                        : std::nullopt;
        if (!axis) {
            error = "expected \"axis\": leftx, lefty, rightx, righty, lefttrigger or righttrigger";
            return std::nullopt;
        }
        e.axis = *axis;
        // Checked for being a finite number but not limited to -1..1; a value of 2 comes through
        // as 2.
        e.value = num(j, "value", ok);
        break;
    }
    case RawInputType::PadButtonDown:
    case RawInputType::PadButtonUp: {
        e.pad = whole(j, "pad", 0);
        auto b = j.contains("button") && j["button"].is_string()
                     ? padButtonFromName(j["button"].get<std::string>())
                     : std::nullopt;
        if (!b) {
            error = "expected \"button\": a pad button such as \"a\" or \"dpadup\"";
            return std::nullopt;
        }
        // Kept as the enum's index, the same form the SDL source delivers.
        e.button = int(*b);
        break;
    }
    case RawInputType::Text:
        if (auto typed = text(j, "text", "")) {
            e.text = *typed;
        } else {
            error = "expected \"text\": the typed text as a text";
            return std::nullopt;
        }
        break;
    }
    // Reached after any type that read numbers, so this message also covers a bad pad axis
    // "value".
    if (!ok) {
        error = "expected numbers for the event's coordinates";
        return std::nullopt;
    }
    return e;
}

} // namespace host
