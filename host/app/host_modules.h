#pragma once
// The host's own component types and modules, as one step for the app and the tests.
namespace host {

class World;
struct AppOptions;
struct WindowOptions;

// Registers every component type and asset kind of the host (idempotent).
void registerHostTypes();
// Adds the host modules to a World for a real run (window or headless as the options say).
void installHostModules(World& world, const AppOptions& options);
// The window's part of the options.
WindowOptions windowOptionsOf(const AppOptions& options);

} // namespace host
