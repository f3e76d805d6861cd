#pragma once
// The device tilt as two axes, each -1 .. 1: "Forward" (the top edge tipped away from the player)
// and "Sideways" (the right edge tipped down). A device with an accelerometer supplies it; on a
// desktop the named inputs "Tilt Forward" and "Tilt Sideways" (keys or a pad's stick) stand in,
// and both add up when both are present.
#include <string_view>

namespace host {

struct TouchTilt {
    static constexpr std::string_view controlName = "Tilt";
    // Unknown axis names read 0.
    static float axis(std::string_view name);
};

} // namespace host
