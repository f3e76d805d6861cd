#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/input/input_map.h"

// The player's key bindings and look settings laid over the input map of the content.
//
// A rebound input is kept as "options.bind.<input name>" = "positive=W negative=None
// altPositive=UpArrow altNegative=None": the four keys of the input's first "keys" binding, by
// the key names of the input map. An entry that does not read as that is logged once and the
// input keeps the content's keys.
namespace game::options {

std::string formatKeys(const host::AxisBinding& binding);
// All four slots or nothing: false leaves `binding` as it was.
bool parseKeys(std::string_view text, host::AxisBinding& binding);

// The stored bindings laid over `map`.
void applyStoredBindings(host::InputMap& map);
void storeBinding(const std::string& name, const host::AxisBinding& binding);
// Forgets every stored binding of the names in `map`.
void clearStoredBindings(const host::InputMap& map);

// The other inputs that also react to `key` in `current`, leaving out those that share it with
// `name` in the content's own map (those the game means to share, such as Escape for "Pause"
// and "Cancel").
std::vector<std::string> conflicts(const host::InputMap& current, const host::InputMap& defaults,
                                   std::string_view name, host::KeyCode key);

// Mouse motion and the right stick turn the view: their bindings are scaled by `sensitivity`,
// and their vertical ones flipped when `invertY` is set.
void applyLook(host::InputMap& map, float sensitivity, bool invertY);

} // namespace game::options
