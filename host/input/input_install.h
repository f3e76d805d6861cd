#pragma once
// The input module's entry points for the app.
#include <string>

namespace host {

class World;

struct InputOptions {
    bool headless = false;   // no SDL events are fed in
    std::string inputScript; // JSON lines of timed input events to replay
    std::string recordFile;  // where live input is recorded
    bool touchMouse = false; // the left mouse button acts as one touch
};

// Input has no component types of its own; kept for the app's uniform start-up. Idempotent.
void registerInputTypes();
// The input module with the run's sources: SDL events in windowed runs (through the World's
// SdlEventSinks), --input-script replay, --record, --touch-mouse.
void installInput(World& world, const InputOptions& options);

} // namespace host
