#pragma once
// The host's own component types and modules, as one step for the app and the tests.
#include <cstddef>

namespace host {

class World;
struct AppOptions;
struct WindowOptions;

// Registers every component type and asset kind of the host (idempotent).
void registerHostTypes();
// Makes every recipe texture and sound the baked-asset cache lacks, all kinds together on
// `threads` threads, dearest first; returns the entries stored. A windowed start does this once
// before its first scene, so that later loads read the cache.
size_t bakeRecipesAhead(int threads);
// Adds the host modules to a World for a real run (window or headless as the options say).
void installHostModules(World& world, const AppOptions& options);
// The window's part of the options.
WindowOptions windowOptionsOf(const AppOptions& options);

} // namespace host
