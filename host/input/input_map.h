#pragma once
// Named virtual axes and buttons (content/input/input_map.json). Several bindings may share a
// name; the name then reads as whichever binding is deflected most.
//
//   {"axes": [
//     {"name": "Horizontal", "type": "keys", "negative": "LeftArrow", "positive": "RightArrow",
//      "altNegative": "A", "altPositive": "D", "sensitivity": 3, "gravity": 3, "dead": 0.001, "snap": true},
//     {"name": "Mouse X", "type": "mouse", "axis": "x", "sensitivity": 0.1},
//     {"name": "Joystick Move X", "type": "pad", "axis": "leftx", "dead": 0.19},
//     {"name": "Fire", "type": "keys", "positive": "Mouse0", "altPositive": "LeftControl"}]}
//
// keys: -1..1 from the buttons; the smoothed value moves toward it at `sensitivity` units per
//   second and back to 0 at `gravity`; `snap` jumps to 0 first when the direction reverses.
// mouse: this frame's motion in pixels (or wheel notches) × sensitivity.
// pad: the stick or trigger of any connected pad (or "pad": N, the Nth connected), values
//   within `dead` of rest read 0, then × sensitivity.
// `invert` flips the sign. Raw values skip the smoothing; everything applies `dead`.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/input/key_code.h"
#include "host/scene/content_file.h"

namespace host {

enum class AxisSource { Keys, MouseX, MouseY, MouseWheel, Pad };

struct AxisBinding {
    std::string name;
    AxisSource source = AxisSource::Keys;
    KeyCode positive = KeyCode::None, negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
    PadAxis padAxis = PadAxis::LeftX;
    int pad = -1; // -1: any pad
    float sensitivity = 3, gravity = 3, dead = 0.001f;
    bool snap = false, invert = false;
};

// The four keys of a "keys" binding, as players rebind them.
enum class KeySlot { Positive, Negative, AltPositive, AltNegative, Count };
std::string_view keySlotName(KeySlot slot); // "positive", "altNegative" ...
std::optional<KeySlot> keySlotFromName(std::string_view name);
KeyCode& keyIn(AxisBinding& b, KeySlot slot);
KeyCode keyIn(const AxisBinding& b, KeySlot slot);

class InputMap {
public:
    // Reads a map; faulty bindings are reported (file, JSON path) and left out.
    static InputMap fromJson(const nlohmann::json& j, const std::string& file, ContentDiagnostics& diag);
    // content/input/input_map.json; an empty map (after one report) when it is missing.
    static InputMap load(ContentDiagnostics& diag);

    const std::vector<AxisBinding>& bindings() const { return bindings_; }
    // A binding to tune in place (its name must stay as it is).
    AxisBinding& binding(size_t index) { return bindings_.at(index); }
    // Indices of the bindings with that name; nullptr for an unknown name.
    const std::vector<int>* find(std::string_view name) const;
    void add(AxisBinding b);
    // Every name once, in the order of its first binding.
    std::vector<std::string> names() const;

    // ---- rebinding: a name's first "keys" binding is the one players change
    const AxisBinding* keyBinding(std::string_view name) const;
    AxisBinding* keyBinding(std::string_view name);
    // False (and nothing changes) when the name has no "keys" binding.
    bool rebind(std::string_view name, KeySlot slot, KeyCode key);
    // The other names whose key bindings hold `key` in any slot.
    std::vector<std::string> namesUsing(KeyCode key, std::string_view except = {}) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<AxisBinding> bindings_;
    std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>> byName_;
};

} // namespace host
