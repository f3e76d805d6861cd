#pragma once
// A hidden window with an OpenGL 3.3 core context for drawing without a visible window (tests,
// benchmarks, tools). With no display, SDL's offscreen video driver (EGL) serves it.
#include <string>

namespace host {

class OffscreenGl {
public:
    // Makes (once per process) and makes current the context; false with *why set when impossible.
    static bool ensure(std::string* why = nullptr);
};

// The attributes every context of the game asks for: OpenGL 3.3 core, depth 24, stencil 8.
void requestGlAttributes();

} // namespace host
