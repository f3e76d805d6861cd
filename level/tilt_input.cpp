#include "level/tilt_input.h"

#include <algorithm>

#include "host/input/input.h"

namespace game::tilt {

// Lying flat the device reads (0, 0, -1) g; tipping it moves gravity into its x and y.
float forward() { return std::clamp(host::Input::acceleration().y, -1.0f, 1.0f); }
float sideways() { return std::clamp(host::Input::acceleration().x, -1.0f, 1.0f); }
float dPad(std::string_view axis) { return std::clamp(host::Input::GetAxis(axis), -1.0f, 1.0f); }

} // namespace game::tilt
