#pragma once
// This frame's pointer and key events in the order they happened, filled by the input module
// in the frame's input step (a World service). The GUI runs one pass per event; anything
// else reads the Input statics instead.
#include <string>
#include <vector>

#include "host/math/vector.h"

namespace host {

enum class InputEventType { PointerDown, PointerUp, PointerMove, Scroll, KeyDown, KeyUp, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;  // pixels, bottom-left origin (as Input.mousePosition)
    int button = 0;    // mouse button (0 left, 1 right, 2 middle); touches drive the GUI as button 0
    int fingerId = -1; // the touch behind a pointer event, -1 for the mouse
    Vector2 scroll;
    int keyCode = 0;  // KeyCode value for key events
    std::string text; // typed text for Text events
};

struct InputEventQueue {
    std::vector<InputEvent> events;
    Vector2 pointerPosition; // latest pointer position, bottom-left origin
    bool pointerHeld = false;
};

} // namespace host
