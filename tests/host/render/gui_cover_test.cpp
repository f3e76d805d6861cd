// The cameras skip the pixels the GUI paints over with opaque pieces: the picture must come out
// exactly as it does when every camera pixel is drawn, whatever the GUI covers, clips or blends.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/gui_draw_plan.h"
#include "host/render/render_scale.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

constexpr int kWidth = 192, kHeight = 128;

// Black where the mask is opaque: a band along one edge and a block at the left, clear in one
// corner, so that a cover drawn upside down or mirrored would show. Point-filtered, two pixels a
// texel: cells away from the clear corner are drawn unblended.
std::shared_ptr<Texture> maskTexture() {
    auto t = std::make_shared<Texture>(96, 64, "mask");
    t->wrapMode = TextureWrap::Clamp;
    t->filterMode = TextureFilter::Point;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            t->SetPixel(x, y, Color(0, 0, 0, y >= 32 || x < 48 ? 1.0f : 0.0f));
    t->Apply();
    return t;
}

struct CoverCase {
    const char* name;
    float tintAlpha;   // of the mask: below 1 it is blended and covers nothing
    Rect clip;         // of the mask's GUI batch; width 0: none
    bool secondCamera; // a small camera in the top right corner, drawn after the main one
    float renderScale; // below 1 the cameras draw a smaller picture
    bool gui;          // false: an empty GUI list
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class GuiCover : public rendertest::OwnRendererTest<CoverCase> {
protected:
    // The crate scene with a cloud of particles, the mask over it, drawn by a renderer with or
    // without the cover.
    static Texture draw(const CoverCase& c, bool cover) {
        World world;
        world.makeCurrent();
        rendertest::buildCrateScene(world);
        if (c.secondCamera) {
            Camera& inset = rendertest::addCamera({0, 6, -1}, {0, 0, 0}, 40);
            inset.rect = Rect(0.6f, 0.55f, 0.38f, 0.4f);
            inset.depth = 1;
            inset.clearFlags = CameraClearFlags::SolidColor;
            inset.backgroundColor = Color(0.3f, 0.1f, 0.4f);
        }
        GameObject& smoke = GameObject::Create("Smoke");
        smoke.transform().setPosition({0, 1.2f, 0});
        auto& ps = smoke.AddComponent<ParticleSystem>();
        ps.startSize = {0.8f, 1.6f};
        ps.startColor = Color(0.3f, 0.3f, 0.3f, 0.6f);
        ps.emissionRate = 80;
        ps.startLifetime = {3, 3};
        world.frames(30, 1.0 / 60);
        GuiDrawList& list = world.service<GuiDrawList>();
        list.clear();
        if (c.gui) {
            list.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color(1, 1, 1, c.tintAlpha),
                         maskTexture(), c.clip);
            list.addQuad(Rect(150, 100, 30, 20), {0, 0, 1, 1}, Color(0.9f, 0.8f, 0.1f, 0.5f), nullptr);
        }
        if (c.gui && c.tintAlpha == 1) {
            GuiPlanner planner;
            GuiDrawPlan plan;
            planner.plan(list, plan);
            int opaque = 0;
            for (const GuiPlanBatch& b : plan.batches)
                opaque += !b.blended;
            EXPECT_GT(opaque, 0) << "the mask has pieces drawn without blending, which cover";
        }
        GlRendererOptions options;
        options.guiCover = cover;
        // Particles drawn at half size take the cover's edge at half size too (a pixel of smoke
        // more or less beside the mask): here every sprite is drawn at full size, to compare exactly.
        options.reducedParticles = false;
        return drawFrame(world, options, kWidth, kHeight, c.renderScale);
    }
};

// Pixels of `b` unlike those of `a`, and pixels of `a` that are not near black.
struct Compared {
    int differing = 0, lit = 0;
};

Compared compare(const Texture& a, const Texture& b) {
    Compared c;
    EXPECT_EQ(a.width(), kWidth);
    EXPECT_EQ(a.pixels().size(), b.pixels().size());
    if (a.width() != kWidth || a.pixels().size() != b.pixels().size()) return {-1, 0};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color pa = a.GetPixel(x, y), pb = b.GetPixel(x, y);
            c.differing += pa.r != pb.r || pa.g != pb.g || pa.b != pb.b;
            c.lit += pa.grayscale() > 0.05f;
        }
    return c;
}

TEST_P(GuiCover, LeavesThePictureAsDrawnInFull) {
    const CoverCase& c = GetParam();
    const Compared d = compare(draw(c, false), draw(c, true));
    EXPECT_EQ(d.differing, 0);
    EXPECT_GT(d.lit, kWidth * kHeight / 8) << "the scene shows where the mask is clear";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiCover,
    testing::Values(CoverCase{"OpaqueMask", 1, {}, false, 1, true},
                    CoverCase{"SeeThroughMask", 0.6f, {}, false, 1, true},
                    CoverCase{"MaskClippedToTheRightHalf", 1, Rect(96, 0, 96, 128), false, 1, true},
                    CoverCase{"SecondCameraUnderTheMask", 1, {}, true, 1, true},
                    CoverCase{"SmallerScenePicture", 1, {}, true, 0.75f, true},
                    CoverCase{"NoGui", 1, {}, true, 1, false}),
    [](const testing::TestParamInfo<CoverCase>& i) { return std::string(i.param.name); });

// A scope: black but for a sharp round lens left of centre. Its cut pieces round the lens off in
// steps of cells, its black parts are drawn unblended, and the scene shows at full strength right
// up to the lens's edge.
std::shared_ptr<Texture> scopeTexture() {
    auto t = std::make_shared<Texture>(192, 128, "scope");
    t->wrapMode = TextureWrap::Clamp;
    t->filterMode = TextureFilter::Point;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 192; ++x) {
            const float d = std::hypot(x + 0.5f - 80, y + 0.5f - 74);
            t->SetPixel(x, y, Color(0, 0.02f, 0, d > 45 ? 1.0f : 0.0f));
        }
    t->Apply();
    return t;
}

// Black but for a window whose edges lie on the planner's cells, so that the pieces round it are
// drawn unblended right up to the pixels that show.
std::shared_ptr<Texture> windowTexture() {
    auto t = std::make_shared<Texture>(96, 64, "window");
    t->wrapMode = TextureWrap::Clamp;
    t->filterMode = TextureFilter::Point;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x)
            t->SetPixel(x, y, Color(0.3f, 0.2f, 0.1f, x >= 16 && x < 64 && y >= 24 && y < 56 ? 0.0f : 1.0f));
    t->Apply();
    return t;
}

struct OpenBoxCase {
    const char* name;
    bool inset;  // a second camera, partly under the black
    bool window; // a black mask with a square window instead of the scope
};

void PrintTo(const OpenBoxCase& c, std::ostream* os) { *os << c.name; }

// The cameras draw only inside the box around what the GUI leaves open: with thick smoke drawn at
// half size and laid over the picture, every pixel stays the same, right up to the box's edge.
class GuiOpenBox : public rendertest::OwnRendererTest<OpenBoxCase> {
protected:
    static Texture draw(const OpenBoxCase& c, bool openBox) {
        World world;
        world.makeCurrent();
        rendertest::buildCrateScene(world);
        if (c.inset) {
            Camera& second = rendertest::addCamera({0, 3, -3}, {0, 0.8f, 0}, 50);
            second.rect = Rect(0.55f, 0.3f, 0.4f, 0.5f);
            second.depth = 1;
        }
        rendertest::addThickSmoke({0, 0.6f, -1.5f});
        world.frames(60, 1.0 / 60);
        ScreenState& screen = world.service<ScreenState>();
        screen.width = kWidth, screen.height = kHeight;
        PlayerPrefs::SetFloat(kRenderScaleKey, 1);
        GlRendererOptions options;
        options.guiOpenBox = openBox;
        auto renderer = makeGlRenderer(options);
        Texture pic;
        EXPECT_TRUE(renderer);
        if (!renderer) return pic;
        // A frame without the scope first: its smoke is left all over the half-size picture.
        GuiDrawList& list = world.service<GuiDrawList>();
        list.clear();
        for (bool gui : {false, true}) {
            if (gui && c.window) {
                list.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color::white(), windowTexture());
            } else if (gui) {
                list.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color::white(), scopeTexture());
            }
            renderer->renderCameras(RenderWorld::of(world));
            renderer->renderGui(list);
            EXPECT_TRUE(renderer->readPixels(pic));
        }
        return pic;
    }
};

TEST_P(GuiOpenBox, LeavesThePictureAsDrawnInFull) {
    const OpenBoxCase& c = GetParam();
    const Compared d = compare(draw(c, false), draw(c, true));
    EXPECT_EQ(d.differing, 0);
    EXPECT_GT(d.lit, kWidth * kHeight / 8) << "the scene shows through the lens";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiOpenBox,
    testing::Values(OpenBoxCase{"Scope", false, false}, OpenBoxCase{"ScopeOverTwoCameras", true, false},
                    OpenBoxCase{"Window", false, true}, OpenBoxCase{"WindowOverTwoCameras", true, true}),
    [](const testing::TestParamInfo<OpenBoxCase>& i) { return std::string(i.param.name); });

// Without a GUI pass the picture is still drawn before it is read.
TEST_F(GuiCover, DrawsTheCamerasWhenThePictureIsReadWithoutAGui) {
    World world;
    world.makeCurrent();
    rendertest::buildCrateScene(world);
    ScreenState& screen = world.service<ScreenState>();
    screen.width = kWidth, screen.height = kHeight;
    auto renderer = makeGlRenderer();
    ASSERT_TRUE(renderer);
    renderer->renderCameras(RenderWorld::of(world));
    Texture pic;
    ASSERT_TRUE(renderer->readPixels(pic));
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            lit += pic.GetPixel(x, y).grayscale() > 0.05f;
    EXPECT_GT(lit, kWidth * kHeight / 2);
}

} // namespace
