#include "host/kits/touch/touch_tilt.h"

#include <algorithm>

#include "host/input/input.h"

namespace host {

float TouchTilt::axis(std::string_view name) {
    // Gravity in device axes: lying flat reads (0, 0, -1); tipping the top edge away moves it
    // towards +y, tipping the right edge down towards +x.
    const Vector3 g = Input::acceleration();
    float v = 0;
    if (name == "Forward")
        v = g.y + Input::GetAxis("Tilt Forward");
    else if (name == "Sideways")
        v = g.x + Input::GetAxis("Tilt Sideways");
    return std::clamp(v, -1.0f, 1.0f);
}

} // namespace host
