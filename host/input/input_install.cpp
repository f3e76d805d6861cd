/*
 * Connects a World's InputModule to the sources chosen in the options: a replayed script, a
 * recording file and, unless the run is headless, SDL events.
 */
#include "host/input/input_install.h"

#include <memory>

#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/sdl_input.h"
#include "host/platform/sdl_event_sinks.h"

namespace host {

void registerInputTypes() {}

void installInput(World& world, const InputOptions& options) {
    InputModule& input = InputModule::of(world);
    input.setTouchMouse(options.touchMouse);
    if (!options.inputScript.empty()) input.playScript(options.inputScript);
    if (!options.recordFile.empty()) input.record(options.recordFile);
    if (!options.headless) {
        auto sdl = std::make_shared<SdlInput>(input);
        // The lambda's shared_ptr keeps the SdlInput alive for as long as the sink exists.
        world.service<SdlEventSinks>().sinks.push_back([sdl](const SDL_Event& e) { sdl->handle(e); });
    }
}

} // namespace host
