#pragma once
#include "host/core/type_registry.h"

namespace game {

// Registers the helicopters and paratroopers: the enemy helicopter's paradrops and crash, the
// troop helicopter's legs and directors, the heli-borne soldiers and their spawner, and the
// rotor and orbit motions.
void registerAirTypes(host::TypeRegistry& registry);

} // namespace game
