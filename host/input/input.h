#pragma once
// The behaviours' face of input, read from the current World: this frame's keys, mouse,
// touches, tilt and named axes and buttons (content/input/input_map.json). A name missing from
// the map is logged once and reads as 0 / false.
#include <string>
#include <string_view>
#include <vector>

#include "host/input/key_code.h"
#include "host/input/touch.h"
#include "host/math/vector.h"

namespace host {

struct Input {
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // went up this frame
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button); // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();    // pixels, bottom-left origin, z = 0
    static Vector2 mouseScrollDelta(); // wheel notches this frame

    static int touchCount();
    static Touch GetTouch(int index); // a default Touch for an index out of range
    static const std::vector<Touch>& touches();

    static Vector3 acceleration();    // tilt, in g: (0, 0, -1) lying flat, screen up
    static std::string inputString(); // text typed this frame
    static std::vector<std::string> GetJoystickNames();

    // Pointer capture: while locked, a windowed run hides the pointer and reports only relative
    // mouse motion (the pointer cannot run into the window's edge); released by default.
    static void setPointerLocked(bool locked);
    static bool pointerLocked();

    static float GetAxis(std::string_view name);    // smoothed
    static float GetAxisRaw(std::string_view name); // unsmoothed
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

} // namespace host
