#pragma once
// The GUI module's entry points for the app.
namespace host {

class World;

// Registers the GUI's component types (canvas elements, screen elements) and the "skin" asset
// kind; idempotent.
void registerGuiTypes();
// Adds the GUI module to a World for a run.
void installGui(World& world);

} // namespace host
