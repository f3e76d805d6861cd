#pragma once
#include "host/core/type_registry.h"

namespace game {

// Registers the ground enemies: rifle soldiers, rocket launchers, tower soldier, wave spawners
// and the parachute descent.
void registerGroundTypes(host::TypeRegistry& registry);

} // namespace game
