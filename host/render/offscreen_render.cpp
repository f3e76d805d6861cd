#include "host/render/offscreen_render.h"

#include <memory>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/png_io.h"
#include "host/render/render_world.h"

namespace host {
namespace {
// One renderer for the process's offscreen context; its GPU copies outlive each World.
FrameRenderer* offscreenRenderer() {
    static std::unique_ptr<FrameRenderer> r;
    static bool tried = false;
    if (!tried) {
        tried = true;
        r = makeGlRenderer();
    }
    return r.get();
}
} // namespace

// Only the context decides: a renderer that cannot set up on a working context (a shader that
// does not compile) is a fault that drawing must report, not a reason for tests to skip.
bool offscreenRenderingAvailable(std::string* why) { return OffscreenGl::ensure(why); }

bool renderToTexture(World& world, Texture& out, int width, int height) {
    std::string why;
    if (!offscreenRenderingAvailable(&why)) {
        log::warnf("offscreen rendering: {}", why);
        return false;
    }
    if (!offscreenRenderer()) {
        log::error("offscreen rendering: the OpenGL renderer cannot set up on this context");
        return false;
    }
    World* previous = World::current();
    world.makeCurrent();
    ScreenState& screen = world.service<ScreenState>();
    const int oldW = screen.width, oldH = screen.height;
    screen.width = width, screen.height = height;
    FrameRenderer* r = offscreenRenderer();
    r->renderCameras(RenderWorld::of(world));
    r->renderGui(world.service<GuiDrawList>());
    bool ok = r->readPixels(out);
    screen.width = oldW, screen.height = oldH;
    if (previous) previous->makeCurrent();
    return ok;
}

bool renderToPng(World& world, const std::string& file, int width, int height) {
    Texture picture;
    if (!renderToTexture(world, picture, width, height)) return false;
    if (!writePng(picture, file)) {
        log::errorf("offscreen rendering: cannot write {}", file);
        return false;
    }
    return true;
}

} // namespace host
