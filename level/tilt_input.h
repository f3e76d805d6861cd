#pragma once
// The tilt and direction-pad axes the rolling ball reads. The device tilt comes from the host's
// accelerometer reading (tipping the top edge away is forward, the right edge down is sideways),
// and the on-screen direction pad from the named axes "Horizontal" and "Vertical", which the
// arrow keys and a pad's stick drive as well.
#include <string_view>

namespace game::tilt {

float forward();  // -1 .. 1
float sideways(); // -1 .. 1
// "Horizontal" or "Vertical" of the direction pad, -1 .. 1.
float dPad(std::string_view axis);

} // namespace game::tilt
