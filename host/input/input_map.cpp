/*
 * Holds the named axes and buttons and builds them from the input map file. Bindings sit in one
 * list in file order, and a second table leads from a name to the indices of its bindings, since
 * one name may have several, such as keys and a pad. load reads the file and passes it to
 * fromJson, which reports faults and keeps the axes that have none. Rebinding changes a key in
 * place, so the indices stay valid.
 */
#include "host/input/input_map.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "host/core/field_codec.h"

namespace host {

void InputMap::add(AxisBinding b) {
    // The index is the size before the push, so this line must come first; it also needs b.name
    // before b is moved away.
    byName_[b.name].push_back(int(bindings_.size()));
    bindings_.push_back(std::move(b));
}

const std::vector<int>* InputMap::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

namespace {
// Indexed by the KeySlot value, so the order here must match the enum's and a new slot needs its
// name added.
constexpr std::string_view kSlotNames[] = {"positive", "negative", "altPositive", "altNegative"};
} // namespace

std::string_view keySlotName(KeySlot slot) {
    return slot < KeySlot::Count ? kSlotNames[int(slot)] : std::string_view();
}

std::optional<KeySlot> keySlotFromName(std::string_view name) {
    for (int i = 0; i < int(KeySlot::Count); ++i)
        if (kSlotNames[i] == name) return KeySlot(i);
    return std::nullopt;
}

KeyCode& keyIn(AxisBinding& b, KeySlot slot) {
    switch (slot) {
    case KeySlot::Negative:
        return b.negative;
    case KeySlot::AltPositive:
        return b.altPositive;
    case KeySlot::AltNegative:
        return b.altNegative;
    // Covers Positive and also any value outside the enum's slots, so callers that must refuse
    // such a value check it beforehand.
    default:
        return b.positive;
    }
}

// The cast lets both overloads share one switch; the key is only read and is returned by value.
KeyCode keyIn(const AxisBinding& b, KeySlot slot) { return keyIn(const_cast<AxisBinding&>(b), slot); }

// Lists a name once, at the place of its first binding, even when keys and a pad share it.
std::vector<std::string> InputMap::names() const {
    std::vector<std::string> out;
    for (const auto& b : bindings_)
        if (std::find(out.begin(), out.end(), b.name) == out.end()) out.push_back(b.name);
    return out;
}

const AxisBinding* InputMap::keyBinding(std::string_view name) const {
    const auto* found = find(name);
    if (!found) return nullptr;
    // The first keys binding in file order wins. Mouse and pad bindings of the same name are
    // skipped, as they have no keys to change.
    for (int i : *found)
        if (bindings_[size_t(i)].source == AxisSource::Keys) return &bindings_[size_t(i)];
    return nullptr;
}

AxisBinding* InputMap::keyBinding(std::string_view name) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away is valid because this object is not const.
    return const_cast<AxisBinding*>(std::as_const(*this).keyBinding(name));
}

bool InputMap::rebind(std::string_view name, KeySlot slot, KeyCode key) {
    AxisBinding* b = keyBinding(name);
    // The slot must be checked here, since keyIn would treat Count as the positive slot and
    // overwrite that key.
    if (!b || slot >= KeySlot::Count) return false;
    keyIn(*b, slot) = key;
    return true;
}

// Finds which other names already use a key, for instance before a rebind, which does not look for
// conflicts itself.
std::vector<std::string> InputMap::namesUsing(KeyCode key, std::string_view except) const {
    std::vector<std::string> out;
    // Unused slots hold None, so searching for it would list nearly every keys binding.
    if (key == KeyCode::None) return out;
    for (const auto& b : bindings_) {
        if (b.source != AxisSource::Keys || b.name == except) continue;
        bool uses = false;
        for (int s = 0; s < int(KeySlot::Count); ++s)
            uses = uses || keyIn(b, KeySlot(s)) == key;
        if (uses && std::find(out.begin(), out.end(), b.name) == out.end()) out.push_back(b.name);
    }
    return out;
}

// Faults go to diag and reading continues with the next axis, so a single load can report faults
// in several axes. Without a usable "axes" list the result is an empty map.
InputMap InputMap::fromJson(const nlohmann::json& j, const std::string& file, ContentDiagnostics& diag) {
    InputMap map;
    auto fault = [&](const std::string& path, const std::string& what) {
        diag.report({file, path, "expected " + what});
    };
    if (!j.is_object() || !j.contains("axes") || !j["axes"].is_array()) {
        fault("/axes", "a list of axes");
        return map;
    }
    const auto& axes = j["axes"];
    for (size_t i = 0; i < axes.size(); ++i) {
        const auto& a = axes[i];
        std::string path = "/axes/" + std::to_string(i);
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() ||
            a["name"].get<std::string>().empty()) {
            fault(path + "/name", "the axis's name");
            continue;
        }
        AxisBinding b;
        b.name = a["name"].get<std::string>();
        // An axis without a "type" is read as keys.
        std::string type = "keys", axisName;
        if (auto it = a.find("type"); it != a.end()) {
            if (!it->is_string()) {
                fault(path + "/type", "keys, mouse or pad, found " + jsonKind(*it));
                continue;
            }
            type = it->get<std::string>();
        }
        if (auto it = a.find("axis"); it != a.end()) {
            if (!it->is_string()) {
                fault(path + "/axis", "the name of an axis, found " + jsonKind(*it));
                continue;
            }
            axisName = it->get<std::string>();
        }
        // Cleared by the readers below instead of leaving the loop, so several faults in one axis
        // are reported together.
        bool ok = true;
        auto key = [&](const char* field, KeyCode& out) {
            auto it = a.find(field);
            if (it == a.end()) return;
            // A value that is not a string is handled like an unknown name, so both end in the
            // same message.
            auto code = it->is_string() ? keyCodeFromName(it->get<std::string>()) : std::nullopt;
            if (!code) {
                fault(path + "/" + field, "a key code name such as \"Space\", \"LeftControl\", \"Mouse0\" or "
                                          "\"PadA\", found " +
                                              it->dump());
                ok = false;
                return;
            }
            out = *code;
        };
        auto number = [&](const char* field, float& out, float lo, float hi) {
            auto it = a.find(field);
            if (it == a.end()) return;
            // Both limits are allowed: "dead" accepts 0 and 1 but refuses 1.5. On a fault the
            // earlier value stays, and ok drops the axis later.
            if (!numberFits<float>(*it) || !(it->get<float>() >= lo && it->get<float>() <= hi)) {
                fault(path + "/" + field, "a number from " + std::to_string(int(lo)) + " to " +
                                              std::to_string(int(hi)) + ", found " + it->dump());
                ok = false;
                return;
            }
            out = it->get<float>();
        };
        auto flag = [&](const char* field, bool& out) {
            auto it = a.find(field);
            if (it == a.end()) return;
            if (!it->is_boolean()) {
                fault(path + "/" + field, "true or false, found " + it->dump());
                ok = false;
                return;
            }
            out = it->get<bool>();
        };
        if (type == "keys") {
            b.source = AxisSource::Keys;
            key("positive", b.positive);
            key("negative", b.negative);
            key("altPositive", b.altPositive);
            key("altNegative", b.altNegative);
            // Tested only while ok holds; otherwise a misspelt key name would also be reported as
            // a missing key.
            if (ok && b.positive == KeyCode::None && b.negative == KeyCode::None &&
                b.altPositive == KeyCode::None && b.altNegative == KeyCode::None) {
                fault(path + "/positive", "at least one key");
                ok = false;
            }
        } else if (type == "mouse") {
            // These defaults replace those of AxisBinding and are set before the shared numbers
            // are read below, so a value in the file still wins.
            b.sensitivity = 1;
            b.dead = 0;
            if (axisName == "x")
                b.source = AxisSource::MouseX;
            else if (axisName == "y")
                b.source = AxisSource::MouseY;
            else if (axisName == "wheel")
                b.source = AxisSource::MouseWheel;
            else {
                // A missing "axis" leaves axisName empty and ends here too.
                fault(path + "/axis", "x, y or wheel");
                ok = false;
            }
        } else if (type == "pad") {
            b.source = AxisSource::Pad;
            b.sensitivity = 1;
            b.dead = 0.19f;
            auto axis = padAxisFromName(axisName);
            if (!axis) {
                fault(path + "/axis", "leftx, lefty, rightx, righty, lefttrigger or righttrigger");
                ok = false;
            } else {
                b.padAxis = *axis;
            }
            // The pad index is optional; without it the binding keeps its default pad.
            if (a.contains("pad")) {
                if (numberFits<int>(a["pad"]) && a["pad"].get<int>() >= 0)
                    b.pad = a["pad"].get<int>();
                else {
                    fault(path + "/pad", "the index of a connected pad (0, 1 ...)");
                    ok = false;
                }
            }
        } else {
            fault(path + "/type", "keys, mouse or pad, found \"" + type + "\"");
            // With no known source the remaining fields are not checked, so an unknown type gives
            // one message.
            continue;
        }
        // Read for all three types after their defaults are in place; absent fields leave those
        // defaults alone.
        number("sensitivity", b.sensitivity, 0, 1000);
        number("gravity", b.gravity, 0, 1000);
        number("dead", b.dead, 0, 1);
        flag("snap", b.snap);
        flag("invert", b.invert);
        // An axis is added whole or not at all, so one bad field also drops its valid keys.
        if (ok) map.add(std::move(b));
    }
    return map;
}

// Returns an empty map when the file is absent or cannot be read, so the caller can go on with
// names that find nothing.
InputMap InputMap::load(ContentDiagnostics& diag) {
    auto file = contentRoot() / "input" / "input_map.json";
    if (!std::filesystem::exists(file)) {
        diag.report(
            {contentRelative(file), "", "expected the input map (no named axes or buttons without it)"});
        return {};
    }
    auto j = readContentFile(file, diag);
    if (!j) return {};
    return fromJson(*j, contentRelative(file), diag);
}

} // namespace host
