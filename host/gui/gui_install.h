#pragma once
#include "host/app/options.h"

namespace host {

class World;

// Registers the GUI's component types (canvas elements, screen elements) and the "skin" asset
// kind; idempotent.
void registerGuiTypes();
// Adds the GUI module to a World for a run.
void installGui(World& world, const AppOptions& options);

} // namespace host
