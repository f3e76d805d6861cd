#pragma once
// One finger on the screen as the behaviours read it. Positions in pixels, origin bottom-left.
#include "host/math/vector.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // moved since the last frame
    float deltaTime = 0;   // seconds since this touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1; // taps in quick succession at about the same place
};

} // namespace host
