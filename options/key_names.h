#pragma once
// Key, button and stick names as a player reads them: "Left Control", "Right mouse button",
// "Pad A", "1" for Alpha1, "-" for no key.
#include <string>

#include "host/input/input_map.h"

namespace game::options {

std::string displayKeyName(host::KeyCode key);
// Where a binding that is not made of keys reads from: "mouse x", "pad right stick y" ...
std::string displaySource(const host::AxisBinding& binding);

} // namespace game::options
