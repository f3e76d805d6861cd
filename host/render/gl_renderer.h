#pragma once
// The OpenGL 3.3 core renderer. Draws into a picture of its own (a framebuffer object the size
// of the screen) so that windows, offscreen runs and screenshots all see the same pixels.
#include <memory>

#include "host/render/frame_renderer.h"

namespace host {

struct GlRendererOptions {
    // The cameras' passes skip the pixels the frame's GUI covers with opaque pieces (the picture
    // is the same either way; off only to compare against).
    bool guiCover = true;
    // Particle clouds that cover their part of the screen many times over are drawn at half size
    // and laid over it (soft smoke hides the difference).
    bool reducedParticles = true;
    // Mesh shading leaves out work that cannot change the picture: no texture fetch for materials
    // without a texture, the light worked out per corner on flat faces that catch no highlight, and
    // no choice of mipmap level for items whose every pixel shows their texture magnified (off
    // only to compare against).
    bool leanShading = true;
};

// Needs a current OpenGL 3.3 core context; nullptr (after a log line) when it cannot set up.
std::unique_ptr<FrameRenderer> makeGlRenderer(const GlRendererOptions& options = {});

} // namespace host
