// The renderer swaps the window itself, right after a finished picture reaches the window's
// drawable: once a frame, each swap showing the picture meant for it (with showOneFrameLate, the
// frame before), never a picture half drawn or one frame off.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_renderer.h"
#include "host/render/render_world.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

constexpr int kSize = 64, kFrames = 5;

struct SwapCase {
    const char* name;
    bool late;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

// Frame k clears to a red of 40 * (k + 1).
uint8_t redOfFrame(int k) { return uint8_t(40 * (k + 1)); }

class WindowSwap : public rendertest::OwnRendererTest<SwapCase> {};

TEST_P(WindowSwap, ShowsEachFramesPictureOnceAtItsSwap) {
    const SwapCase& c = GetParam();
    World world;
    world.makeCurrent();
    Camera& cam = rendertest::addCamera({0, 2, -5}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    ScreenState& screen = world.service<ScreenState>();
    screen.width = kSize, screen.height = kSize;
    GlRendererOptions options;
    options.showOneFrameLate = c.late;
    auto renderer = makeGlRenderer(options);
    ASSERT_TRUE(renderer);
    std::vector<int> shown; // the red in the window at each swap
    auto swap = [&shown] {
        uint8_t px[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        shown.push_back(px[0]);
    };
    ASSERT_TRUE(renderer->takeSwap(swap));
    const GuiDrawList noGui;
    for (int k = 0; k < kFrames; ++k) {
        cam.backgroundColor = Color(float(redOfFrame(k)) / 255.0f, 0, 0);
        renderer->renderCameras(RenderWorld::of(world));
        renderer->renderGui(noGui);
        renderer->present(kSize, kSize);
    }
    // Late, the last frame's picture waits for the next frame's drawing.
    const int swaps = c.late ? kFrames - 1 : kFrames;
    ASSERT_EQ(int(shown.size()), swaps);
    for (int k = 0; k < swaps; ++k)
        EXPECT_NEAR(shown[size_t(k)], redOfFrame(k), 1) << "swap " << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSwap,
                         testing::Values(SwapCase{"OneFrameLate", true}, SwapCase{"SameFrame", false}),
                         [](const testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

} // namespace
