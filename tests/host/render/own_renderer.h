#pragma once
// Render tests that compare renderers made with different options: each frame is drawn by a
// renderer of its own (the offscreen helpers share one made with the defaults).
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/render_scale.h"
#include "host/render/render_world.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace rendertest {

// Skips without an OpenGL context; settings live in memory for the test's length.
template <class Param>
class OwnRendererTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        std::string why;
        if (!host::OffscreenGl::ensure(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        host::PlayerPrefs::use(&store_);
    }
    void TearDown() override { host::PlayerPrefs::use(nullptr); }

    // One frame of the world, its cameras and its GUI list, at w x h and the given render scale.
    static host::Texture drawFrame(host::World& world, const host::GlRendererOptions& options, int w, int h,
                                   float renderScale) {
        host::PlayerPrefs::SetFloat(host::kRenderScaleKey, renderScale);
        host::ScreenState& screen = world.service<host::ScreenState>();
        screen.width = w, screen.height = h;
        auto renderer = host::makeGlRenderer(options);
        host::Texture pic;
        EXPECT_TRUE(renderer);
        if (!renderer) return pic;
        renderer->renderCameras(host::RenderWorld::of(world));
        renderer->renderGui(world.service<host::GuiDrawList>());
        EXPECT_TRUE(renderer->readPixels(pic));
        return pic;
    }

    host::SettingsStore store_;
};

} // namespace rendertest
