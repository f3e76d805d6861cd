#pragma once
// Puts the stored options into effect in a World: the volumes into the audio module, the key
// bindings and the look's sensitivity and invert into the input module's map. Called once when
// a run starts and again whenever the options screen changes one. Full screen, the window's
// size and vertical sync are read where the window is made (and full screen is switched by the
// screen when the player changes it).
#include "host/input/input_map.h"

namespace host {
class World;
}

namespace game::options {

// The content's input map, read once per World: what the player's bindings lie over.
const host::InputMap& contentInputMap(host::World& world);
// The content's map with the stored bindings and look settings laid over it.
host::InputMap playerInputMap(host::World& world);

void applyVolumes(host::World& world);
void applyInput(host::World& world);
void applyOptions(host::World& world);

} // namespace game::options
