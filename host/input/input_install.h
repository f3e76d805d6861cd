#pragma once
// The input module's entry points for the app.
namespace host {

class World;
struct AppOptions;

// Input has no component types of its own; kept for the app's uniform start-up. Idempotent.
void registerInputTypes();
// The input module with the run's sources: SDL events in windowed runs (through the World's
// SdlEventSinks), --input-script replay, --record, --touch-mouse.
void installInput(World& world, const AppOptions& options);

} // namespace host
