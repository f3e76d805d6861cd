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
    // The GUI leaves out the parts of its pieces that later opaque pieces paint over (the same
    // picture; off only to compare against).
    bool guiHiddenPieces = true;
    // With both of the above, the cameras draw only inside the box around what the GUI's opaque
    // pieces leave open (the sniper scope's black surround is a third of the screen; the same
    // picture, off only to compare against).
    bool guiOpenBox = true;
    // With all three above, the GUI's opaque untextured pieces outside that box, all of one colour,
    // are left to the picture's clear, made in their colour (the same picture; off only to compare
    // against).
    bool guiLeftToClear = true;
    // Particle clouds that cover their part of the screen many times over are drawn at half size
    // and laid over it (soft smoke hides the difference).
    bool reducedParticles = true;
    // Bytes of particle work the driver may queue before the draw hands it to its raster threads
    // and settles (see planSpriteSlices); 0 sends a camera's particles without a break. Less holds
    // less memory and waits more often: with mission 4's smoke, 4 MB peaked at 192 MB and 6 or
    // 8 MB at 195-201 MB, for about 0.7 ms less a frame.
    double spriteQueueBytes = 4.0 * 1024 * 1024;
    // Mesh shading leaves out work that cannot change the picture: no texture fetch for materials
    // without a texture, the light worked out per corner on flat faces that catch no highlight, and
    // no choice of mipmap level for items whose every pixel shows their texture magnified (off
    // only to compare against).
    bool leanShading = true;
    // Untextured GUI pieces (the planner's flat cuts among them) skip the sample of the white
    // texture that stands in for none (the same picture; off only to compare against).
    bool flatGui = true;
    // A frame's picture reaches the window at the next frame's drawing, once its game update and
    // gathering are done: the driver's raster threads finish one frame while the game works out
    // the next (off: each present waits for its own frame).
    bool showOneFrameLate = true;
};

// Needs a current OpenGL 3.3 core context; nullptr (after a log line) when it cannot set up.
std::unique_ptr<FrameRenderer> makeGlRenderer(const GlRendererOptions& options = {});

} // namespace host
