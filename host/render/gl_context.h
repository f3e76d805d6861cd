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

// Waits until the current context has drawn everything asked of it so far. A tile-binning
// software driver keeps every triangle of the work it has not drawn yet, and runs ahead by
// several batches of it; settling before each camera, before a camera's particles and before the
// GUI holds it to about one pass of work at a time (mission 4 windowed: 20 to 60 MB less at its
// peak, with no frame time lost that we could measure).
void settleDrawing();

} // namespace host
