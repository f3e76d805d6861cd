#pragma once
// Raw SDL events of a windowed run, fanned out by the window backend to whoever listens
// (input, the window's own resize and fullscreen handling). Kept as a World service:
//   world.service<SdlEventSinks>().sinks.push_back([](const SDL_Event& e) { ... });
#include <functional>
#include <vector>

#include <SDL2/SDL_events.h>

namespace host {

struct SdlEventSinks {
    std::vector<std::function<void(const SDL_Event&)>> sinks;
    void deliver(const SDL_Event& e) const {
        for (const auto& s : sinks)
            s(e);
    }
};

} // namespace host
