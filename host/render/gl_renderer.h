#pragma once
// The OpenGL 3.3 core renderer. Draws into a picture of its own (a framebuffer object the size
// of the screen) so that windows, offscreen runs and screenshots all see the same pixels.
#include <memory>

#include "host/render/frame_renderer.h"

namespace host {

// Needs a current OpenGL 3.3 core context; nullptr (after a log line) when it cannot set up.
std::unique_ptr<FrameRenderer> makeGlRenderer();

} // namespace host
