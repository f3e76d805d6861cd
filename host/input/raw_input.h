#pragma once
// Device events as the input module takes them in, whatever their source (SDL, a script file,
// the scripted-input API) and as they are recorded and replayed: one JSON object per line,
// stamped with the frame whose input step applies them.
//
//   {"frame": 12, "type": "key_down", "key": "Space"}
//   {"frame": 30, "type": "touch_begin", "finger": 0, "x": 640, "y": 120}
//   {"frame": 31, "type": "mouse_move", "x": 300, "y": 200, "dx": 4, "dy": -2}
//   {"frame": 40, "type": "pad_axis", "pad": 0, "axis": "leftx", "value": 0.5}
//   {"time": 2.5, "type": "tilt", "x": 0.1, "y": -0.2, "z": -0.97}
//
// A line may give "time" (real seconds since the start) instead of "frame".
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/input/key_code.h"
#include "host/math/vector.h"

namespace host {

enum class RawInputType {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Tilt,
    PadConnect,
    PadDisconnect,
    PadAxisMove,
    PadButtonDown,
    PadButtonUp,
    Text,
};

struct RawInput {
    RawInputType type = RawInputType::KeyDown;
    KeyCode key = KeyCode::None; // key events
    int button = 0;              // mouse button, pad button index
    int finger = 0;              // touch events
    int pad = 0;                 // pad events: the pad's device id
    PadAxis axis = PadAxis::LeftX;
    float value = 0;  // pad axis value, -1..1 (triggers 0..1), sticks up positive
    Vector2 position; // pixels, bottom-left origin
    Vector2 delta;    // mouse motion (up positive) or scroll
    Vector3 tilt;     // acceleration in g
    std::string text; // typed text, or a pad's name on connection
};

nlohmann::json toJson(const RawInput& e);
// nullopt with `error` set when the line does not describe an event.
std::optional<RawInput> rawInputFromJson(const nlohmann::json& j, std::string& error);

} // namespace host
