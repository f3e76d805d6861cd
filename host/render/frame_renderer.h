#pragma once
// What draws a World's picture: the OpenGL renderer in windowed runs and offscreen tests, the
// null renderer headless (it draws nothing; cameras and particles work without it).
#include <functional>
#include <memory>

namespace host {

class World;
class Texture;
class GuiDrawList;
class RenderWorld;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // The cameras of the World by depth, into a picture of the screen's size.
    virtual void renderCameras(RenderWorld& scene) = 0;
    // The GUI's triangles over the picture (pixels, top-left origin).
    virtual void renderGui(const GuiDrawList& list) = 0;
    // Copies the picture into a texture (row 0 at the bottom); false when there is none.
    virtual bool readPixels(Texture& out) = 0;
    // Puts a picture into the current window's drawable of that size for the swap that follows:
    // this frame's, or with the OpenGL renderer's showOneFrameLate the one before it (copied and
    // swapped during the next frame's drawing, see takeSwap).
    virtual void present(int drawableWidth, int drawableHeight) = 0;
    // Hands the window's swap to the renderer, which then calls `swap` as soon as a picture is in
    // the drawable; false when it cannot, and the caller swaps after present(). A software
    // driver's swap waits for everything queued: swapped right after the copy, the window does not
    // wait for the next frame's drawing, queued behind it.
    virtual bool takeSwap(std::function<void()> swap) {
        (void)swap;
        return false;
    }
    virtual bool isNull() const { return false; }
};

class NullRenderer : public FrameRenderer {
public:
    void renderCameras(RenderWorld&) override {}
    void renderGui(const GuiDrawList&) override {}
    bool readPixels(Texture&) override { return false; }
    void present(int, int) override {}
    bool isNull() const override { return true; }
};

} // namespace host
