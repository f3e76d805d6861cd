/*
 * Scales the stick's output to one frame by unscaled time: at 60 frames a second, full force gives
 * 12 / 60 = 0.2.
 */
#include "sandbox/range_look_stick.h"

#include "host/core/time.h"

namespace sandbox {

float RangeLookStick::axis(std::string_view name) const {
    if (!stick) return 0;
    const float perFrame = lookSpeed * float(host::Time::unscaledDeltaTime()) * stick->outputForce;
    if (name == "Mouse X") return stick->outputXY.x * perFrame;
    if (name == "Mouse Y") return stick->outputXY.y * perFrame;
    return 0;
}

} // namespace sandbox
