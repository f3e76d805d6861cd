#pragma once
// The event a GUI pass is handling: a pointer or key event, or the Layout and Repaint passes
// that follow them every frame. Positions are GUI pixels (top-left origin, y down), relative
// to the current group or window.
#include "host/math/vector.h"

namespace host {

enum class EventType {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseDrag,
    KeyDown,
    KeyUp,
    ScrollWheel,
    Repaint,
    Layout,
    Used,
    Ignore
};

class Event {
public:
    EventType type = EventType::Layout;
    EventType rawType = EventType::Layout; // the type before Use()
    Vector2 mousePosition;
    Vector2 delta; // pointer movement since the previous pointer event; scroll amount for ScrollWheel
    int button = 0;
    int keyCode = 0;
    char32_t character = 0;
    bool isTouch = false;

    bool isMouse() const {
        return rawType == EventType::MouseDown || rawType == EventType::MouseUp ||
               rawType == EventType::MouseMove || rawType == EventType::MouseDrag ||
               rawType == EventType::ScrollWheel;
    }
    bool isKey() const { return rawType == EventType::KeyDown || rawType == EventType::KeyUp; }
    // Marks the event as handled: later controls of the pass see it as Used.
    void Use() {
        if (type != EventType::Repaint && type != EventType::Layout) type = EventType::Used;
    }

    // The event of the GUI pass now running (a Layout event outside the passes).
    static Event& current();
};

} // namespace host
